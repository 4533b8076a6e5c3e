#pragma once
// The user's notes on the service: a page at a time (with a search), one at a time, created,
// saved, deleted singly or in bulk, and the playbook rules among them. No state of its own.
// The list calls and the read of one note rethrow so a page can show its error view (a note the
// service does not have, a 404, reads as none); the other single-note calls answer none or false
// and log why; the bulk action throws on any failure.
#include "models/note.h"
#include "models/pagination/pagination_models.h"
#include "services/dio_client.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <exception>
#include <optional>

class NoteRepository {
public:
    explicit NoteRepository(DioClient& client = DioClient::instance()) : _client(client) {}

    // A caller with its own error toasts keeps the shared client from toasting the same failure.
    void setOwnErrorToasts(bool own) { _ownToasts = own; }

    QCoro::Task<PaginatedResponse<Note>> getNotes(PaginationParams params, std::optional<QString> search = std::nullopt);
    // None when the service has no such note (404, or an answer without one); throws on any other failure.
    QCoro::Task<std::optional<Note>> getNote(QString id);
    // With `failure`, a failed request is left there (none is left for an answer that was no
    // note) for a caller that tells the user why; that caller's toast says it, so the client's
    // own stays away.
    QCoro::Task<std::optional<Note>> createNote(QString title, QString content, QStringList tags, bool isPrivate,
                                                std::exception_ptr* failure = nullptr);
    QCoro::Task<std::optional<Note>> updateNote(QString id, QString title, QString content, QStringList tags, bool isPrivate,
                                                std::exception_ptr* failure = nullptr);
    // Any 2xx answer is a success, a 204 without a body too.
    QCoro::Task<bool> deleteNote(QString id);
    // POST "/notes/bulk" with `body`; the whole answer (its envelope) on success.
    QCoro::Task<ordered_json> performBulkAction(ordered_json body);
    // Every note with a tag beginning "playbook:", page after page while the service says more follow.
    QCoro::Task<QList<PlaybookNoteEntry>> listPlaybookNotes();

    static constexpr int playbookPageSize = 200;
    static QString pathOf(const QString& id) { return QStringLiteral("/notes/") + DioClient::encodePathSegment(id); }

private:
    RequestOptions options(bool callerTells = false) const;
    static std::optional<Note> noteOf(const DioResponse& response);
    static ordered_json bodyOf(const QString& title, const QString& content, const QStringList& tags, bool isPrivate);
    DioClient& _client;
    bool _ownToasts = false;
};
