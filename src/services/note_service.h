#pragma once
// The notes pages' layer over NoteRepository: blank ids, titles and contents are refused before
// any request, titles and contents trimmed, tags normalised (blank ones dropped, trimmed, lower
// case, each once in first-seen order). Every note created, saved or deleted, singly or in bulk,
// is announced (EntityKind::note), so open note lists reload.
#include "repositories/note_repository.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <exception>
#include <optional>

class NoteService {
public:
    explicit NoteService(DioClient& client = DioClient::instance()) : _repository(client) {}
    void setOwnErrorToasts(bool own) { _repository.setOwnErrorToasts(own); }

    static QStringList normalizeTags(const QStringList& tags);

    QCoro::Task<PaginatedResponse<Note>> getNotes(PaginationParams params, std::optional<QString> search = std::nullopt);
    QCoro::Task<std::optional<Note>> getNote(QString id);
    // `failure` as NoteRepository's: the failed request, for a caller that says why itself.
    QCoro::Task<std::optional<Note>> createNote(QString title, QString content, QStringList tags, bool isPrivate,
                                                std::exception_ptr* failure = nullptr);
    QCoro::Task<std::optional<Note>> updateNote(QString id, QString title, QString content, QStringList tags, bool isPrivate,
                                                std::exception_ptr* failure = nullptr);
    QCoro::Task<bool> deleteNote(QString id);
    // {"noteIds": ids, "action": "delete"}; the service's whole answer. Throws on any failure.
    QCoro::Task<ordered_json> performBulkAction(QStringList noteIds);

private:
    NoteRepository _repository;
};
