#pragma once
// "/projects/:id": one project read-only: its header, the linked items grouped by kind and its
// files. The three parts load at once and apart: a slow or failed items or files read never holds
// the header, and fails silently.
#include "models/project/project.h"
#include "services/projects_service.h"
#include "view_models/async_view_model.h"

#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class ProjectDetailViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString projectId READ projectId WRITE setProjectId NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    Q_PROPERTY(QVariantList files READ files NOTIFY changed)
    Q_PROPERTY(bool loadingMembers READ loadingMembers NOTIFY changed)
    Q_PROPERTY(bool loadingContext READ loadingContext NOTIFY changed)
public:
    explicit ProjectDetailViewModel(QObject* parent = nullptr);
    // The project read in place of the service's (tests).
    using ProjectFetch = std::function<QCoro::Task<std::optional<Project>>(QString id)>;
    void setProjectForTesting(ProjectFetch fetch) { _projectForTesting = std::move(fetch); }

    QString projectId() const { return _id; }
    void setProjectId(const QString& id);
    QString title() const;
    QVariantMap header() const;
    // Known kinds first (notes, check-ins, plans, topics, tasks), then others as they come.
    QVariantList groups() const;
    static QVariantList groupMembers(const QList<ProjectMember>& members);
    QVariantList files() const;
    bool loadingMembers() const { return _loadingMembers; }
    bool loadingContext() const { return _loadingContext; }

    // At start, pull to refresh and "Try again": all three parts.
    Q_INVOKABLE void load();
    QCoro::Task<void> reload();

signals:
    void changed();

private:
    QCoro::Task<void> loadMembers();
    QCoro::Task<void> loadContext();

    std::shared_ptr<ProjectsService> _service = std::make_shared<ProjectsService>();
    ProjectFetch _projectForTesting;
    QString _id;
    std::optional<Project> _project;
    QList<ProjectMember> _members;
    std::optional<ProjectContext> _context;
    bool _loadingMembers = true;
    bool _loadingContext = true;
};
