#pragma once
// "/profile/operates-subjects" ("What you run"): the workspace's operated subjects, the scopes
// the assistant narrows its work to, grouped by category ("CONSTITUENCIES", "BRANCHES",
// "PLACES"...). Renamed in place, removed after a question, added through the two add dialogs.
// The list is the app-wide scope view model's, so the shell's scope menu changes with it. The
// rename under way lives here, not in its row, so that leaving the page mid-rename (the rail, a
// menu, back, a sign-out) asks before the typed name is lost, and a row rebuilt by a reload shows
// the same edit.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"
#include "view_models/scope_context_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class EditorLeaveGuard;

class OperatesSubjectsPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    COMPUTED_PROPERTY(QVariantList, groups, groupsChanged)
    READ_PROPERTY(bool, firstLoad, groupsChanged, _firstLoad)
    // Renaming, removing and adding: the own account, or a member holding "subjects_management"
    // (the service refuses the others); the list itself is every member's.
    READ_PROPERTY(bool, canManage, permissionChanged, _canManage)
    // The subject being renamed (empty: none) and the name typed for it so far.
    READ_PROPERTY(QString, renamingId, renameChanged, _renamingId)
    READ_PROPERTY(QString, renameText, renameChanged, _renameText)
public:
    explicit OperatesSubjectsPageViewModel(QObject* parent = nullptr);

    // The scope view model it shows and changes (the app's by default).
    void setScopeForTesting(ScopeContextViewModel* scope);

    // "constituencies", "branches", "sites", "farms", "places".
    static QString pluralNoun(const QString& category);

    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    // A blank name, or the same name (trimmed), sends nothing.
    Q_INVOKABLE void rename(const QString& id, const QString& text);
    Q_INVOKABLE void remove(const QString& id);

    // The row's "Rename": the field opens on the subject's name (one rename at a time).
    Q_INVOKABLE void startRename(const QString& id);
    Q_INVOKABLE void setRenameText(const QString& text);
    // "Cancel" or Escape in the field: the name as it was.
    Q_INVOKABLE void cancelRename();
    // Enter or "Save": the typed name is sent (trimmed); the field closes once the service took it
    // (at once when there is nothing to send) and keeps the name after a failure.
    Q_INVOKABLE void commitRename();
    // A typed name that would change the stored one: blanks at either end are not a change, as
    // the service stores the name trimmed, and a blank name is never sent.
    Q_INVOKABLE bool hasUnsavedChanges() const;
    // The add flow's dialog for a category: "picker" for REGION, else "named" (no category: a branch).
    Q_INVOKABLE QString addDialogFor(const QString& category) const;
    Q_INVOKABLE QString addCategory(const QString& category) const
    {
        return category.isEmpty() ? QStringLiteral("ORGANIZATION") : category;
    }

signals:
    void groupsChanged();
    void permissionChanged();
    void renameChanged();

private:
    QPointer<ScopeContextViewModel> _scope;
    bool _firstLoad = true;
    bool _canManage = true;
    QString _renamingId;
    QString _renameText;
    EditorLeaveGuard* _leaveGuard = nullptr;
    void readPermission();
    QString nameOf(const QString& id) const;
    QCoro::Task<bool> renameTask(QString id, QString text);
    QCoro::Task<bool> settleRename();
};
