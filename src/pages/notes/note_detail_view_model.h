#pragma once
// "/notes/:id" and "/notes/new": one note, its content edited and saved on request. A note without
// a title (always a new one) is saved through the "Note Details" dialog (title, tags, privacy); a
// titled one keeps its title, tags and privacy; words typed while a save is on its way stay in
// the editor, unsaved. A note the service does not have shows "Note not found"; one it could not
// read shows the error with "Try Again". Every back path runs back(): with unsaved edits it asks
// save, discard or stay.
#include "core/qml_properties.h"
#include "models/service_text_limits.h"
#include "services/note_service.h"
#include "view_models/async_view_model.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class EditorLeaveGuard;
class PageBackGuard;
#include "widgets/mixins/screen_context_mixins.h"

class NoteDetailViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QString, noteId, setNoteId, changed, _id)
    READ_PROPERTY(bool, isNew, changed, _id == QLatin1String("new"))
    READ_PROPERTY(bool, found, changed, _note.has_value())
    READ_PROPERTY(bool, editing, changed, _editing)
    COMPUTED_PROPERTY(QString, title, changed)
    READ_PROPERTY(QString, noteTitle, changed, _note ? _note->title : QString())
    VALUE_PROPERTY(QString, contentText, setContentText, changed, _content)
    READ_PROPERTY(QString, savedContent, changed, _note ? _note->content : QString())
    COMPUTED_PROPERTY(QString, createdLabel, changed)
    READ_PROPERTY(QStringList, tags, changed, _tags)
    READ_PROPERTY(QString, tagsText, changed, _tags.join(QStringLiteral(", ")))
    READ_PROPERTY(bool, isPrivate, changed, _private)
    COMPUTED_PROPERTY(bool, hasUnsavedChanges, changed)
    // The service takes a title of up to 2,000 characters: the dialog's field stops there.
    CONSTANT_PROPERTY(int, titleLimit, ServiceTextLimits::nameChars)
public:
    explicit NoteDetailViewModel(QObject* parent = nullptr);

    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    void setNoteId(const QString& id);

    // "Untitled - MM-dd-yy - <seconds since the epoch>", from the local clock.
    QString defaultTitle() const;
    // The tags field: split at ",", trimmed, empty pieces dropped.
    static QStringList splitTags(const QString& text);

    // Reads the note again (the error view's "Try Again").
    Q_INVOKABLE void reload();
    Q_INVOKABLE void startEditing();
    // The check button: at once for a titled note, else asks for the details (detailsRequested).
    Q_INVOKABLE void save();
    // "Save Note" in the details dialog; a blank title becomes the default one.
    Q_INVOKABLE void saveWithDetails(const QString& title, const QString& tagsText, bool isPrivate);
    // The details dialog closed without saving.
    Q_INVOKABLE void detailsCancelled() { _leaveAfterSave = false; }
    Q_INVOKABLE void deleteNote();
    Q_INVOKABLE void back();

signals:
    void changed();
    // Open "Note Details" prefilled with these.
    void detailsRequested(const QString& title, const QString& tagsText, bool isPrivate);
    void goTo(const QString& location);
    void navigateBack();

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    QCoro::Task<bool> performSave(const QString& title, const QStringList& tags, bool isPrivate);
    // The Save of the question asked on a leave by the rail or a menu.
    QCoro::Task<bool> saveBeforeLeaving();
    void take(const Note& note);
    std::shared_ptr<NoteService> _service;
    PageBackGuard* _backGuard = nullptr;
    // Leaving by the rail or a menu asks the same question as the back paths.
    EditorLeaveGuard* _leaveGuard = nullptr;
    std::function<QDateTime()> _clock;
    QString _id;
    std::optional<Note> _note;
    QString _content;
    QStringList _tags;
    bool _private = false;
    // The title last given in the details dialog, for a note without one yet.
    QString _typedTitle;
    bool _editing = false;
    bool _leaveAfterSave = false;
    // The note was made by a save of this page, which opened for a new one: once all is saved the
    // page goes on to the note's own.
    bool _madeHere = false;

public:
    Q_INVOKABLE void bindScreenContext(SingleEntityScreenContext* context);
};
