#pragma once
// "/profile/operates-subjects" ("What you run"): the workspace's operated subjects, the scopes
// the assistant narrows its work to, grouped by category ("CONSTITUENCIES", "BRANCHES",
// "PLACES"...). Renamed in place, removed after a question, added through the two add dialogs.
// The list is the app-wide scope view model's, so the shell's scope menu changes with it.
#include "view_models/async_view_model.h"
#include "view_models/scope_context_view_model.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class OperatesSubjectsPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList groups READ groups NOTIFY groupsChanged)
    Q_PROPERTY(bool firstLoad READ firstLoad NOTIFY groupsChanged)
    // Renaming, removing and adding: the own account, or a member holding "subjects_management"
    // (the service refuses the others); the list itself is every member's.
    Q_PROPERTY(bool canManage READ canManage NOTIFY permissionChanged)
public:
    explicit OperatesSubjectsPageViewModel(QObject* parent = nullptr);

    // The scope view model it shows and changes (the app's by default).
    void setScopeForTesting(ScopeContextViewModel* scope);

    QVariantList groups() const;
    bool firstLoad() const { return _firstLoad; }
    bool canManage() const { return _canManage; }
    // "constituencies", "branches", "sites", "farms", "places".
    static QString pluralNoun(const QString& category);

    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    // A blank name, or the same name (trimmed), sends nothing.
    Q_INVOKABLE void rename(const QString& id, const QString& text);
    Q_INVOKABLE void remove(const QString& id);
    // The add flow's dialog for a category: "picker" for REGION, else "named" (no category: a branch).
    Q_INVOKABLE QString addDialogFor(const QString& category) const;
    Q_INVOKABLE QString addCategory(const QString& category) const
    {
        return category.isEmpty() ? QStringLiteral("ORGANIZATION") : category;
    }

signals:
    void groupsChanged();
    void permissionChanged();

private:
    QPointer<ScopeContextViewModel> _scope;
    bool _firstLoad = true;
    bool _canManage = true;
    void readPermission();
};
