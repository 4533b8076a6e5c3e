#pragma once
// The research context editor: the text given, or the profile's when none was given (read afresh,
// not from the cache); saved into the profile. Both through ProfileService. A failed read shows
// its error with Retry, and nothing can be saved over the stored text until a read succeeded; one
// save runs at a time.
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class EditorLeaveGuard;

class ResearchContextViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool saved READ saved NOTIFY savedChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY textChanged)
    Q_PROPERTY(bool canEdit READ canEdit CONSTANT)
    // The text in the editor's field now (the page keeps it bound).
    Q_PROPERTY(QString editedText READ editedText WRITE setEditedText NOTIFY editedTextChanged)
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY editedTextChanged)
public:
    explicit ResearchContextViewModel(QObject* parent = nullptr);
    // Whether the user may change the research context (a team member needs the flag).
    void setCanEdit(std::function<bool()> canEdit) { _canEdit = std::move(canEdit); }

    QString text() const { return _text; }
    bool saved() const { return _saved; }
    bool loaded() const { return _loaded; }
    bool canEdit() const { return _canEdit ? _canEdit() : true; }
    // The text handed in; empty: read from the profile.
    Q_INVOKABLE void start(const QString& given);
    QString editedText() const { return _editedText; }
    void setEditedText(const QString& text);
    // The field holds something other than the stored text, and the user may save it.
    bool hasUnsavedChanges() const { return _loaded && canEdit() && _editedText != _text; }
    // The editor's page: leaving it another way than its back control (the rail, a menu) asks
    // first, as every editor does; released once the page settled its edits itself.
    Q_INVOKABLE void guardLeaving();
    Q_INVOKABLE void releaseLeaving();
    Q_INVOKABLE void retry() { auto task = loadText(); }
    Q_INVOKABLE void save(const QString& text) { auto task = saveText(text); }
    QCoro::Task<void> loadText();
    // True when the text was saved; a save while another runs, while the text is read or after
    // its read failed, or without the right sends nothing and answers false.
    QCoro::Task<bool> saveText(QString text);

signals:
    void textChanged();
    void editedTextChanged();
    void savedChanged();
    // The save went through (emitted while `busy` still holds).
    void done();

private:
    QString _text;
    QString _editedText;
    EditorLeaveGuard* _leaveGuard = nullptr;
    bool _saved = false;
    bool _loaded = false;
    bool _readFailed = false;
    std::function<bool()> _canEdit;
};
