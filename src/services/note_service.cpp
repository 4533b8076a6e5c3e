/*
 * Checks and cleans note input, passes it to the repository and announces what changed. Refused
 * input is logged and answered with an empty optional or false, and no request is made. An
 * announcement follows only once the repository has reported success, so listeners never reload
 * for a change that failed. Listing and bulk deletion throw on failure instead, after logging it.
 */
#include "services/note_service.h"

#include "models/json_fields.h"
#include "services/entity_changes.h"
#include "utils/debug_print.h"

#include <QSet>
#include <stdexcept>

namespace {
void noteServiceLog(const QString& line) { debugPrint(QStringLiteral("[NoteService] ") + line); }
void announceNote(const QString& id) { EntityChanges::instance().announce(EntityKind::note, id); }

// A note is written only with a title and a body that are more than white space.
bool writableNote(const QString& title, const QString& content)
{
    // The title is checked first, so a note with both parts blank logs only the title's line.
    if (title.trimmed().isEmpty()) {
        noteServiceLog(QStringLiteral("Note title cannot be empty"));
        return false;
    }
    if (content.trimmed().isEmpty()) {
        noteServiceLog(QStringLiteral("Note content cannot be empty"));
        return false;
    }
    return true;
}
}  // namespace

// Compares tags after trimming and lower-casing: " Work", "work", "", "Home" gives "work", "home".
// The set answers whether a tag was seen, while the list keeps the order.
QStringList NoteService::normalizeTags(const QStringList& tags)
{
    QStringList out;
    QSet<QString> seen;
    for (const auto& tag : tags) {
        const QString t = tag.trimmed().toLower();
        if (t.isEmpty() || seen.contains(t))
            continue;
        seen.insert(t);
        out << t;
    }
    return out;
}

QCoro::Task<PaginatedResponse<Note>> NoteService::getNotes(PaginationParams params, std::optional<QString> search)
{
    try {
        auto task = _repository.getNotes(params, std::move(search));
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        // Logged and rethrown unchanged, so the caller still sees the exception's own type.
        noteServiceLog(QStringLiteral("Failed to get notes: ") + QString::fromUtf8(e.what()));
        throw;
    }
}

QCoro::Task<std::optional<Note>> NoteService::getNote(QString id)
{
    if (id.trimmed().isEmpty()) {
        noteServiceLog(QStringLiteral("Invalid note ID provided"));
        co_return std::nullopt;
    }
    auto task = _repository.getNote(id);
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<Note>> NoteService::createNote(QString title, QString content, QStringList tags, bool isPrivate,
                                                         std::exception_ptr* failure)
{
    // A refusal here leaves `failure` untouched. A caller that passes it in empty can so tell
    // refused input from a failed request.
    if (!writableNote(title, content))
        co_return std::nullopt;
    auto task = _repository.createNote(title.trimmed(), content.trimmed(), normalizeTags(tags), isPrivate, failure);
    auto note = co_await std::move(task);
    // The id is taken from the returned note, since a new note has none before the repository
    // answers.
    if (note)
        announceNote(note->id);
    co_return note;
}

QCoro::Task<std::optional<Note>> NoteService::updateNote(QString id, QString title, QString content, QStringList tags,
                                                         bool isPrivate, std::exception_ptr* failure)
{
    if (id.trimmed().isEmpty()) {
        noteServiceLog(QStringLiteral("Invalid note ID provided"));
        co_return std::nullopt;
    }
    if (!writableNote(title, content))
        co_return std::nullopt;
    auto task = _repository.updateNote(id, title.trimmed(), content.trimmed(), normalizeTags(tags), isPrivate, failure);
    auto note = co_await std::move(task);
    if (note)
        announceNote(id);
    co_return note;
}

QCoro::Task<bool> NoteService::deleteNote(QString id)
{
    if (id.trimmed().isEmpty()) {
        noteServiceLog(QStringLiteral("Invalid note ID provided"));
        co_return false;
    }
    auto task = _repository.deleteNote(id);
    const bool deleted = co_await std::move(task);
    if (deleted)
        announceNote(id);
    co_return deleted;
}

QCoro::Task<ordered_json> NoteService::performBulkAction(QStringList noteIds)
{
    // The ids are passed on as given: neither an empty list nor a blank id is filtered out here,
    // unlike in the calls for a single note.
    ordered_json ids = JsonFields::wireValue(noteIds);
    ordered_json body = ordered_json::object();
    body["noteIds"] = std::move(ids);
    body["action"] = "delete";
    try {
        auto task = _repository.performBulkAction(std::move(body));
        ordered_json answer = co_await std::move(task);
        // Several notes may be gone, so the announcement carries an empty id instead of naming
        // one.
        announceNote({});
        co_return answer;
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        noteServiceLog(QStringLiteral("Failed to perform bulk action: ") + text);
        // A new runtime_error replaces the original, so callers can rely only on the text and
        // can't catch the request's own exception type.
        throw std::runtime_error("Failed to perform bulk action: " + text.toStdString());
    }
}
