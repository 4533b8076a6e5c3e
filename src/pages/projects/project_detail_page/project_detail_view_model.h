#pragma once
// "/projects/:id": one project read-only: its header, the linked items grouped by kind and its
// files. The three parts load at once and apart: a slow or failed items or files read never holds
// the header; failed items say so under their heading with Try again, failed files stay silent.
// A team member sees the linked items of the kinds it may read (the service lists no others) and
// the files only with a right to view them.
#include "core/qml_properties.h"
#include "models/project/project.h"
#include "services/projects_service.h"
#include "view_models/async_view_model.h"

#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

// The linked items' own loading state and failure, apart from the page's: a failed read of them
// shows under their heading with Try again while the header stays.
class ProjectMembersState : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the project page")
public:
    explicit ProjectMembersState(QObject* parent) : AsyncViewModel(parent) { setLoading(true); }
    using AsyncViewModel::load;
};

class ProjectDetailViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    VALUE_PROPERTY(QString, projectId, setProjectId, changed, _id)
    COMPUTED_PROPERTY(QString, title, changed)
    COMPUTED_PROPERTY(QVariantMap, header, changed)
    // Known kinds first (notes, check-ins, plans, topics, tasks), then others as they come.
    COMPUTED_PROPERTY(QVariantList, groups, changed)
    COMPUTED_PROPERTY(QVariantList, files, changed)
    READ_PROPERTY(bool, loadingMembers, changed, _memberState->loading())
    CONSTANT_PROPERTY(ProjectMembersState*, memberState, _memberState)
    READ_PROPERTY(bool, loadingContext, changed, _loadingContext)
public:
    explicit ProjectDetailViewModel(QObject* parent = nullptr);
    // The project read in place of the service's (tests).
    using ProjectFetch = std::function<QCoro::Task<std::optional<Project>>(QString id)>;
    void setProjectForTesting(ProjectFetch fetch) { _projectForTesting = std::move(fetch); }

    static QVariantList groupMembers(const QList<ProjectMember>& members);

    // At start, pull to refresh and "Try again": all three parts.
    Q_INVOKABLE void load();
    QCoro::Task<void> reload();
    // The linked items' "Try again": they alone are read again.
    Q_INVOKABLE void reloadMembers() { loadMembers(); }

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
    ProjectMembersState* _memberState;
    bool _loadingContext = true;
};
