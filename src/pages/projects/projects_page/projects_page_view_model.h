#pragma once
// "/projects": the user's projects with status, due date and linked items; "Mark done" and
// "Set aside" while a project is active, "Remove" after its dialog; each row opens the project.
#include "core/qml_properties.h"
#include "models/project/project.h"
#include "services/projects_service.h"
#include "view_models/async_view_model.h"

#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class ProjectsPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    COMPUTED_PROPERTY(QVariantList, rows, changed)
public:
    explicit ProjectsPageViewModel(QObject* parent = nullptr);
    // The list read in place of the service's (tests).
    using ListFetch = std::function<QCoro::Task<QList<Project>>()>;
    void setListForTesting(ListFetch fetch) { _listForTesting = std::move(fetch); }

    // Projects are marked done, set aside and removed with the tasks' managing right (a member
    // without it reads them, and no row offers a change); in the own account always.
    static bool mayChange();
    // Without `mayChange` the row offers no actions.
    static QVariantMap row(const Project& project, bool mayChange = true);

    Q_INVOKABLE void load();
    QCoro::Task<void> reload();
    // "markDone", "setAside" or "remove" (after the page's dialog).
    Q_INVOKABLE void perform(const QString& id, const QString& action);
    QCoro::Task<void> performTask(QString id, QString action);
    // `Remove "X"?`
    Q_INVOKABLE QString removeTitle(const QString& id) const;
    Q_INVOKABLE void open(const QString& id);

signals:
    void changed();
    void pushRoute(const QString& location);

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    std::optional<Project> find(const QString& id) const;
    std::shared_ptr<ProjectsService> _service = std::make_shared<ProjectsService>();
    ListFetch _listForTesting;
    QList<Project> _projects;
};
