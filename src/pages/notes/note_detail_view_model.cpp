/*
 * Holds one note while it is read, edited, saved or deleted, with the signals that move the page
 * on afterwards. Loading fills both the stored note and the editor's text, and the difference
 * between the two is what counts as unsaved. Saves meet in performSave(), either straight from a
 * titled note, by way of the details dialog, or from the leave guard. A pending-leave flag set by
 * back() lasts through the dialog and the request, and whatever stops the save clears it. The back
 * guard is switched off just before the page navigates away, so that step is not questioned again.
 */
#include "pages/notes/note_detail_view_model.h"

#include "models/json_fields.h"
#include "services/error_translator.h"
#include "state/editor_leave_guard.h"
#include "state/page_back_guard.h"
#include "theme/dialog_service.h"
#include "theme/unsaved_edits.h"
#include "utils/app_clock.h"
#include "widgets/mixins/screen_context_mixins.h"

#include <stdexcept>

NoteDetailViewModel::NoteDetailViewModel(QObject* parent)
    : AsyncViewModel(parent), _service(std::make_shared<NoteService>()), _clock([] { return AppClock::now(); })
{
    _service->setOwnErrorToasts(true);
    // The page never pops itself: every back path asks back() first.
    _backGuard = new PageBackGuard([this] { back(); }, this);
    _backGuard->setActive(true);
    // Both conditions are needed: text that differs from the stored note only holds up a leave
    // while the editor is open.
    _leaveGuard = guardUnsavedEdits(
        this, [this] { return _editing && hasUnsavedChanges(); }, QStringLiteral("Do you want to save your note before leaving?"),
        [this] { return saveBeforeLeaving(); });
}

void NoteDetailViewModel::setNoteId(const QString& id)
{
    // Setting the id already held does nothing. After a creation performSave() has put the new
    // note's id here itself, so being given that id again causes no second read.
    if (id == _id)
        return;
    _id = id;
    // A new note has nothing to read, so the page goes straight to editing and no request is made.
    if (isNew()) {
        _editing = true;
        emit changed();
        return;
    }
    emit changed();
    reload();
}

void NoteDetailViewModel::reload()
{
    if (_id.isEmpty() || isNew())
        return;
    // The request owns its service object and a copy of the id, so it does not depend on this
    // object's members while it runs.
    load([service = std::make_shared<NoteService>(), id = _id] { return service->getNote(id); },
         [this](std::optional<Note> note) {
             _note = std::move(note);
             // The editor's text is replaced by the stored content here. When no note came back
             // the text is left alone and the page counts as empty, which is not a failed load.
             if (_note) {
                 _content = _note->content;
                 take(*_note);
             }
             setEmpty(!_note);
             emit changed();
         },
         LoadFailure(QStringLiteral("Failed to load note")));
}

// Leaves _content alone on purpose: performSave() calls this when the editor may already hold
// words newer than the note just stored.
void NoteDetailViewModel::take(const Note& note)
{
    _private = note.isPrivate;
    _tags = note.tags;
}

QString NoteDetailViewModel::title() const
{
    if (isNew())
        return QStringLiteral("New Note");
    return _note ? _note->title : QStringLiteral("Note");
}

QString NoteDetailViewModel::createdLabel() const
{
    return _note ? QStringLiteral("Created ") + _note->formattedCreatedAt(_clock()) : QString();
}

bool NoteDetailViewModel::hasUnsavedChanges() const
{
    // Both sides are trimmed because performSave() sends trimmed content. With "Milk" stored,
    // "Milk " in the editor is no change, and a new note holding only spaces has nothing to save.
    if (isNew())
        return !_content.trimmed().isEmpty();
    if (_note)
        return _content.trimmed() != _note->content.trimmed();
    return false;
}

QString NoteDetailViewModel::defaultTitle() const
{
    // The clock is read once so that the day and the seconds belong to the same moment; the
    // seconds keep apart titles made on the same day.
    const QDateTime now = _clock();
    return QStringLiteral("Untitled - ") + now.toLocalTime().toString(QStringLiteral("MM-dd-yy")) + QStringLiteral(" - ") +
           QString::number(now.toSecsSinceEpoch());
}

QStringList NoteDetailViewModel::splitTags(const QString& text)
{
    QStringList out;
    // " work, ,home" gives "work" and "home". Order is kept and so are repeated tags.
    for (const auto& piece : text.split(QLatin1Char(','))) {
        const QString t = piece.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

void NoteDetailViewModel::startEditing()
{
    if (!_note || _editing)
        return;
    _editing = true;
    emit changed();
}

void NoteDetailViewModel::save()
{
    if (!isNew() && _note && !_note->title.isEmpty()) {
        performSave(_note->title, _note->tags, _note->isPrivate);
        return;
    }
    // A title typed before a save that failed is offered again ahead of the default. Nothing is
    // saved here: saveWithDetails() carries on, or detailsCancelled() drops a pending leave.
    const QString shownTitle = _note && !_note->title.isEmpty() ? _note->title
                               : !_typedTitle.isEmpty()         ? _typedTitle
                                                                : defaultTitle();
    emit detailsRequested(shownTitle, tagsText(), _private);
}

void NoteDetailViewModel::saveWithDetails(const QString& title, const QString& tagsText, bool isPrivate)
{
    // What the user gave the note stays with it: a save that fails offers it again next time.
    _typedTitle = title.trimmed();
    _tags = splitTags(tagsText);
    _private = isPrivate;
    emit changed();
    // The default title is not kept in _typedTitle, so a later attempt builds a new one from the
    // time it is made.
    performSave(_typedTitle.isEmpty() ? defaultTitle() : _typedTitle, _tags, _private);
}

QCoro::Task<bool> NoteDetailViewModel::saveBeforeLeaving()
{
    // The user is on the way elsewhere: an untitled note takes the title the details dialog
    // would offer, rather than holding the leave behind a second dialog.
    if (!isNew() && _note && !_note->title.isEmpty())
        return performSave(_note->title, _note->tags, _note->isPrivate);
    return performSave(_typedTitle.isEmpty() ? defaultTitle() : _typedTitle, _tags, _private);
}

// The title and tags may refer to a temporary or to the very note that the success step replaces,
// so the request's captures copy them before the coroutine first suspends. The shared pointers
// carry results between the request, the success step and the final return.
QCoro::Task<bool> NoteDetailViewModel::performSave(const QString& title, const QStringList& tags, bool isPrivate)
{
    // Blank content stops here without a request. The pending leave is dropped too, or a later
    // ordinary save would close the page.
    if (_content.trimmed().isEmpty()) {
        _leaveAfterSave = false;
        notifyUser(QStringLiteral("Please enter some content"), {}, ToastVariant::warning);
        co_return false;
    }
    // Fixed before the request, because the success step changes _id and isNew() would then answer
    // differently.
    const bool creating = isNew();
    auto stored = std::make_shared<std::optional<Note>>();
    // Whether what the editor holds is what was saved: a leave waits on it.
    auto allSaved = std::make_shared<bool>(false);
    auto failure = std::make_shared<std::exception_ptr>();
    auto task = act(
        [service = _service, id = _id, creating, title, content = _content.trimmed(), tags, isPrivate, stored,
         failure]() -> QCoro::Task<void> {
            if (creating) {
                auto task = service->createNote(title, content, tags, isPrivate, failure.get());
                *stored = co_await std::move(task);
            } else {
                auto task = service->updateNote(id, title, content, tags, isPrivate, failure.get());
                *stored = co_await std::move(task);
            }
            // The request's own failure, so the toast can say why.
            if (!*stored && *failure)
                std::rethrow_exception(*failure);
            // An empty answer has to become a failure, since the success step dereferences the
            // stored note without checking it.
            if (!*stored)
                throw std::runtime_error("the note was not saved");
        },
        Outcome{.successTitle = creating ? QStringLiteral("Note created") : QStringLiteral("Note saved"),
                .failTitle = QStringLiteral("Failed to save note"),
                .reloadOnFailure = true,
                .failTextOf = [](const std::exception& e) { return requestFailureText(e); }},
        [this, stored, creating, allSaved] {
            _note = **stored;
            // A new note is this one from now on: a next save writes it again.
            if (creating) {
                // Must come before hasUnsavedChanges() below. While the id is still "new" any text
                // counts as unsaved, so a fresh note would never be seen as fully saved.
                _id = _note->id;
                _madeHere = true;
            }
            take(*_note);
            // Words typed while the save was on its way are not in it: the editor stays open with
            // them, unsaved, and the page is not left.
            if (hasUnsavedChanges()) {
                // If "Buy milk" was sent and the editor now reads "Buy milk and eggs", the editor
                // stays open and the leave is called off.
                _leaveAfterSave = false;
                emit changed();
                return;
            }
            *allSaved = true;
            _editing = false;
            emit changed();
            if (_leaveAfterSave) {
                _leaveAfterSave = false;
                _backGuard->setActive(false);
                emit navigateBack();
            } else if (_madeHere) {
                // _madeHere outlasts the first save. If that one created the note but newer words
                // kept the editor open, the second save is an update and still ends on the note's
                // own address.
                _backGuard->setActive(false);
                emit goTo(NoteRepository::pathOf(_note->id));
            }
        });
    // A request that succeeded while newer words were typed still gives false, so the caller does
    // not take those words for saved.
    const bool saved = co_await std::move(task);
    co_return saved&&* allSaved;
}

// Reads no note, so the text in the editor is not overwritten by the stored version after a failed
// save.
QCoro::Task<void> NoteDetailViewModel::reloadAfterAction()
{
    // A save that failed keeps the page; a later one does not leave by itself.
    _leaveAfterSave = false;
    co_return;
}

void NoteDetailViewModel::deleteNote()
{
    if (isNew() || !_note)
        return;
    auto deleted = std::make_shared<bool>(false);
    confirmThenAct(
        {QStringLiteral("Delete Note"), QStringLiteral("Delete"),
         QStringLiteral("Are you sure you want to delete this note? This action cannot be undone."), QStringLiteral("Cancel")},
        [service = _service, id = _id, deleted]() -> QCoro::Task<void> {
            auto task = service->deleteNote(id);
            *deleted = co_await std::move(task);
            // A plain false is turned into an exception, so the failure title is shown and the
            // step that leaves the page does not run.
            if (!*deleted)
                throw std::runtime_error("the note was not deleted");
        },
        Outcome{.successTitle = QStringLiteral("Note deleted"), .failTitle = QStringLiteral("Failed to delete note")},
        [this] {
            // Both guards go before the navigation: edits to a deleted note are not worth a
            // question.
            _backGuard->setActive(false);
            _leaveGuard->release();
            emit goTo(QStringLiteral("/notes"));
        });
}

void NoteDetailViewModel::back()
{
    if (!_editing || !hasUnsavedChanges()) {
        _backGuard->setActive(false);
        emit navigateBack();
        return;
    }
    const BackQuestion question = askOnBack(
        this, QStringLiteral("Do you want to save your note before leaving?"),
        [this] {
            _backGuard->setActive(false);
            _leaveGuard->release();
            emit navigateBack();
        },
        [this] {
            // Set before save(), which may only open the details dialog. The flag then waits there
            // until the details are saved or cancelled.
            _leaveAfterSave = true;
            save();
        });
    ask(question.call, question.then);
}

void NoteDetailViewModel::bindScreenContext(SingleEntityScreenContext* context)
{
    if (!context)
        return;
    // The context is the page's, so it never outlives this view model's page.
    context->setSerializer(this, [this]() -> std::optional<ordered_json> {
        // Describes the stored note, not the words being typed. Before a note is loaded there is
        // no context at all, and empty tags or blank content leave their keys out.
        if (!_note)
            return std::nullopt;
        ordered_json j = ordered_json::object();
        j["id"] = Json::sstr(_note->id);
        j["title"] = Json::sstr(_note->title);
        if (!_note->tags.isEmpty()) {
            ordered_json tags = JsonFields::wireValue(_note->tags);
            j["tags"] = std::move(tags);
        }
        j["isPrivate"] = _note->isPrivate;
        if (!_note->content.trimmed().isEmpty())
            j["contentPreview"] = Json::sstr(_note->contentPreview());
        return j;
    });
}
