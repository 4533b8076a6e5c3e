#pragma once
// The project endpoints. Every operation logs its failure ("[ProjectsService] …") and throws it
// again: the pages decide what to show. Ids enter the paths as one encoded segment each.
#include "models/project/project.h"

#include <QCoro/QCoroTask>
#include <optional>

class ProjectsService {
public:
    QCoro::Task<QList<Project>> listProjects();
    // None without a request for a blank id, or when the answer holds no "data" object.
    QCoro::Task<std::optional<Project>> getProject(QString id);
    QCoro::Task<QList<ProjectMember>> listMembers(QString id);
    QCoro::Task<std::optional<ProjectContext>> getContext(QString id);
    QCoro::Task<std::optional<Project>> updateProject(QString id, ProjectStatus status);
    QCoro::Task<std::optional<Project>> markDone(QString id) { return updateProject(std::move(id), ProjectStatus::done); }
    QCoro::Task<std::optional<Project>> setAside(QString id) { return updateProject(std::move(id), ProjectStatus::abandoned); }
    QCoro::Task<void> deleteProject(QString id);

    // The list a body holds: "data" as a list, or the "items" list of a "data" object (an
    // "items" that is no list throws); object elements only.
    static QList<ordered_json> parseList(const ordered_json& body);
};
