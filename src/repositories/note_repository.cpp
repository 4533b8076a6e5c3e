/*
 * Reads, writes and deletes notes through the client given at construction, unwrapping the status
 * and "data" envelope of the answers. noteOf reads the single note for getNote, createNote and
 * updateNote, and bodyOf builds the body for both writes. Failures are logged and then rethrown,
 * turned into none or false, or, for the bulk action, replaced by a new exception.
 * listPlaybookNotes walks the same endpoint as getNotes, but goes through the pages itself and
 * filters by tag on this side.
 */
#include "repositories/note_repository.h"

#include "models/json_fields.h"
#include "services/answer_status.h"
#include "services/record_read.h"
#include "utils/debug_print.h"

#include <stdexcept>

namespace {
void noteRepositoryLog(const QString& line) { debugPrint(QStringLiteral("[NoteRepository] ") + line); }
// Keeps the page and limit that were asked for, so an empty result still tells the caller where in
// the list it stands.
PaginatedResponse<Note> emptyNotePage(const PaginationParams& params)
{
    PaginationMeta meta;
    meta.page = params.page;
    meta.limit = params.limit;
    return PaginatedResponse<Note>({}, meta);
}
}  // namespace

// Quiet for either of two reasons: the owner shows its own toasts for every call, or this one call
// hands its failure back to the caller.
RequestOptions NoteRepository::options(bool callerTells) const { return RequestOptions::quiet(_ownToasts || callerTells); }

std::optional<Note> NoteRepository::noteOf(const DioResponse& response)
{
    // The body needs a name of its own: data points into it, so it has to outlive the reading of
    // the note.
    const ordered_json body = response.json();
    const auto* data = Json::field(body, "data");
    if (!ServiceAnswer::statusIsSuccess(body) || !data)
        return std::nullopt;
    return Note::fromJson(*data);
}

// All four fields are written each time, so an update sends the whole note; an empty tag list goes
// out as well and is not left off.
ordered_json NoteRepository::bodyOf(const QString& title, const QString& content, const QStringList& tags, bool isPrivate)
{
    ordered_json tagList = JsonFields::wireValue(tags);
    ordered_json body = ordered_json::object();
    body["title"] = Json::sstr(title);
    body["content"] = Json::sstr(content);
    body["tags"] = std::move(tagList);
    body["isPrivate"] = isPrivate;
    return body;
}

QCoro::Task<PaginatedResponse<Note>> NoteRepository::getNotes(PaginationParams params, std::optional<QString> search)
{
    RequestOptions o = options();
    o.query = params.toQueryParams();
    // An empty search text counts as no search, and the parameter is then left out.
    if (search && !search->isEmpty())
        o.query.append({QStringLiteral("search"), *search});
    try {
        const auto response = co_await _client.get(QStringLiteral("/notes"), o);
        const ordered_json body = response.json();
        const auto* data = Json::field(body, "data");
        // An answer that arrived but reports no success, or holds no "data" object, is an empty
        // page; exceptions are kept for failed requests and malformed content.
        if (!ServiceAnswer::statusIsSuccess(body) || !data || !data->is_object())
            co_return emptyNotePage(params);
        co_return PaginatedResponse<Note>::fromJson(*data);
    } catch (const std::exception& e) {
        noteRepositoryLog(QStringLiteral("Failed to fetch notes: ") + QString::fromUtf8(e.what()));
        throw;
    }
}

QCoro::Task<std::optional<Note>> NoteRepository::getNote(QString id)
{
    // Not a coroutine itself: it passes on the task of readRecordOrNone, with noteOf as the reader
    // of the answer.
    return readRecordOrNone(_client, pathOf(id), options(), &NoteRepository::noteOf,
                            QStringLiteral("[NoteRepository] Failed to fetch note ") + id + QStringLiteral(": "));
}

QCoro::Task<std::optional<Note>> NoteRepository::createNote(QString title, QString content, QStringList tags, bool isPrivate,
                                                            std::exception_ptr* failure)
{
    try {
        const auto response = co_await _client.post(QStringLiteral("/notes"), bodyOf(title, content, tags, isPrivate),
                                                    options(failure != nullptr));
        co_return noteOf(response);
    } catch (const std::exception& e) {
        noteRepositoryLog(QStringLiteral("Failed to create note: ") + QString::fromUtf8(e.what()));
        // current_exception keeps the exception alive beyond this handler, so the caller can
        // rethrow it to learn its type. The pointer is written after the request has ended, so its
        // target has to live until the task is done.
        if (failure)
            *failure = std::current_exception();
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<Note>> NoteRepository::updateNote(QString id, QString title, QString content, QStringList tags,
                                                            bool isPrivate, std::exception_ptr* failure)
{
    try {
        const auto response = co_await _client.put(pathOf(id), bodyOf(title, content, tags, isPrivate),
                                                   options(failure != nullptr));
        co_return noteOf(response);
    } catch (const std::exception& e) {
        noteRepositoryLog(QStringLiteral("Failed to update note ") + id + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        // Written on an exception only. When the result is none and the caller's pointer is still
        // empty, the service did answer, but without a usable note.
        if (failure)
            *failure = std::current_exception();
        co_return std::nullopt;
    }
}

QCoro::Task<bool> NoteRepository::deleteNote(QString id)
{
    try {
        // The client ends the call with an error for any status outside 2xx: reaching here is
        // the service saying yes, with or without a body.
        co_await _client.del(pathOf(id), std::nullopt, options());
        co_return true;
    } catch (const std::exception& e) {
        noteRepositoryLog(QStringLiteral("Failed to delete note ") + id + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        co_return false;
    }
}

QCoro::Task<ordered_json> NoteRepository::performBulkAction(ordered_json body)
{
    try {
        const auto response = co_await _client.post(QStringLiteral("/notes/bulk"), body, options());
        ordered_json answer = response.json();
        // Thrown inside the try on purpose, so a refusal by the service is logged and worded like
        // any other failure: the caller sees "Failed to perform bulk action: Bulk action failed".
        if (!ServiceAnswer::statusIsSuccess(answer))
            throw std::runtime_error("Bulk action failed");
        co_return answer;
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        noteRepositoryLog(QStringLiteral("Failed to perform bulk action: ") + text);
        // Every std::exception leaves as a runtime_error that carries just the text; the original
        // type, and a status code with it, does not reach the caller.
        throw std::runtime_error("Failed to perform bulk action: " + text.toStdString());
    }
}

QCoro::Task<QList<PlaybookNoteEntry>> NoteRepository::listPlaybookNotes()
{
    QList<PlaybookNoteEntry> out;
    try {
        // Every page while the service says more follow, so rules past the first page are seen.
        for (int page = 1;; ++page) {
            // Options are made anew for each page, so a query never carries parameters over from
            // the page before.
            RequestOptions o = options();
            o.query = PaginationParams(page, playbookPageSize).toQueryParams();
            const auto response = co_await _client.get(QStringLiteral("/notes"), o);
            const ordered_json body = response.json();
            const auto* data = Json::field(body, "data");
            // An unusable answer ends the walk without an error, and the notes gathered from
            // earlier pages are still returned.
            if (!ServiceAnswer::statusIsSuccess(body) || !data || !data->is_object())
                break;
            const auto* items = Json::field(*data, "items");
            if (!items)
                break;
            if (!items->is_array())
                throw Json::FormatError("type error: \"items\" must be a list");
            for (const auto& item : *items) {
                const auto* tags = Json::field(item, "tags");
                if (!item.is_object() || !tags || !tags->is_array())
                    continue;
                // A flag, so that a note with two playbook tags is listed once. Tags that are not
                // strings are passed over.
                bool playbook = false;
                for (const auto& t : *tags)
                    playbook = playbook || (t.is_string() && PlaybookNoteEntry::isPlaybookTag(Json::qstr(t.get<std::string>())));
                if (playbook)
                    out << PlaybookNoteEntry::fromJson(item);
            }
            const auto* p = Json::field(*data, "pagination");
            const PaginationMeta meta = p && p->is_object() ? PaginationMeta::fromJson(*p) : PaginationMeta{};
            // An empty page ends the walk even if the service still says more follow; otherwise
            // such answers would keep the loop asking. With 450 notes and full pages of 200, three
            // requests are made, for 200, 200 and 50.
            if (!meta.hasNext || items->empty())
                break;
        }
    } catch (const std::exception& e) {
        noteRepositoryLog(QStringLiteral("Failed to list playbook notes: ") + QString::fromUtf8(e.what()));
        // Unlike the early break, an exception on a later page drops what was gathered: the caller
        // gets the full walk or the error.
        throw;
    }
    co_return out;
}
