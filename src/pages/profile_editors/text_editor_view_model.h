#pragma once
// What the profile's one-text editors share: the text in the field against the stored one, the
// right to change it, and the ask before leaving with an edit unsaved (saving through the editor's
// own save). An editor says what is stored, whether it was read, and how it saves.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class EditorLeaveGuard;

class TextEditorViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base of the text editors")
    CONSTANT_PROPERTY(bool, canEdit, _canEdit ? _canEdit() : true)
    // The text in the editor's field now (the page keeps it bound).
    VALUE_PROPERTY(QString, editedText, setEditedText, editedTextChanged, _editedText)
    // Something typed that the stored text does not hold yet (nothing before a read succeeded).
    READ_PROPERTY(bool, hasUnsavedChanges, editedTextChanged, storedTextRead() && canEdit() && _editedText != storedText())
public:
    using AsyncViewModel::AsyncViewModel;
    // Whether the user may change the text (a team member needs the right); reading is not checked here.
    void setCanEdit(std::function<bool()> canEdit) { _canEdit = std::move(canEdit); }

    // Leaving by the rail, a menu or a shortcut asks as the page's own back control does, while
    // the page shows; the page releases it once it settled its edits itself.
    Q_INVOKABLE void guardLeaving();
    Q_INVOKABLE void releaseLeaving();
    virtual QCoro::Task<bool> saveText(QString text) = 0;

signals:
    void editedTextChanged();

protected:
    virtual QString storedText() const = 0;
    virtual bool storedTextRead() const = 0;

private:
    // The question's Save on leaving: waits for a save still on its way, else saves.
    QCoro::Task<bool> saveOnLeaving();

    QString _editedText;
    EditorLeaveGuard* _leaveGuard = nullptr;
    std::function<bool()> _canEdit;
};
