#pragma once
// "/profile/instructions/:key": one prompt text loaded (through the prompts' two-hour cache),
// edited and saved under its key. A failed load shows its error with Retry, and nothing can be
// saved over the stored text until a load succeeded. Saves run one at a time.
#include "view_models/async_view_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class EditorLeaveGuard;

class InstructionsRouteViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString key READ key NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The stored text: the editor's start and its baseline, moved by every save that went through.
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit CONSTANT)
    // The text in the editor's field now (the page keeps it bound).
    Q_PROPERTY(QString editedText READ editedText WRITE setEditedText NOTIFY editedTextChanged)
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY editedTextChanged)
public:
    explicit InstructionsRouteViewModel(QObject* parent = nullptr);
    // Whether the user may change prompts (a team member needs the flag); reading is not checked here.
    void setCanEdit(std::function<bool()> canEdit) { _canEdit = std::move(canEdit); }

    QString key() const { return _key; }
    QString title() const;
    QString text() const { return _text; }
    bool loaded() const { return _loaded; }
    bool canEdit() const { return _canEdit ? _canEdit() : true; }
    QString editedText() const { return _editedText; }
    void setEditedText(const QString& text);
    // Something typed that the stored text does not hold yet (nothing before a load succeeded).
    bool hasUnsavedChanges() const { return _loaded && canEdit() && _editedText != _text; }

    // Leaving by the rail, a menu or a shortcut asks as the page's own back control does, while
    // the page shows; the page releases it once it settled its edits itself.
    Q_INVOKABLE void guardLeaving();
    Q_INVOKABLE void releaseLeaving();

    Q_INVOKABLE void start(const QString& key);
    Q_INVOKABLE void retry() { auto task = loadText(); }
    // Saves `text` under the key (ignored before a load succeeded, while a save runs, or without the right).
    Q_INVOKABLE void save(const QString& text) { auto task = saveText(text); }
    QCoro::Task<bool> loadText();
    QCoro::Task<bool> saveText(QString text);

signals:
    void changed();
    void editedTextChanged();

private:
    QString _key, _text, _editedText;
    EditorLeaveGuard* _leaveGuard = nullptr;
    bool _loaded = false;
    std::function<bool()> _canEdit;
};
