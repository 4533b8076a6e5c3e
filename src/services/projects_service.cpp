#include "services/projects_service.h"

#include "models/list_reply.h"
#include "services/dio_client.h"
#include "services/entity_changes.h"
#include "utils/debug_print.h"

namespace {
QString failure(const std::exception& e) { return QString::fromUtf8(e.what()); }

std::optional<ordered_json> dataObject(const ordered_json& body)
{
    const auto* data = body.is_object() ? Json::field(body, "data") : nullptr;
    if (data && data->is_object())
        return *data;
    return std::nullopt;
}

QString projectPath(const QString& id) { return DioClient::path({QStringLiteral("projects"), id}); }
}  // namespace

QList<ordered_json> ProjectsService::parseList(const ordered_json& body)
{
    QList<ordered_json> out;
    for (const auto* e : listReplyObjects(body, {"items"}))
        out << *e;
    return out;
}

QCoro::Task<QList<Project>> ProjectsService::listProjects()
{
    try {
        const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/projects"));
        QList<Project> out;
        for (const auto& e : parseList(response.json()))
            out << Project::fromJson(e);
        co_return out;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ProjectsService] listProjects failed: ") + failure(e));
        throw;
    }
}

QCoro::Task<std::optional<Project>> ProjectsService::getProject(QString id)
{
    if (id.trimmed().isEmpty())
        co_return std::nullopt;
    try {
        const DioResponse response = co_await DioClient::instance().get(projectPath(id));
        const auto data = dataObject(response.json());
        co_return data ? std::optional<Project>(Project::fromJson(*data)) : std::nullopt;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ProjectsService] getProject(") + id + QStringLiteral(") failed: ") + failure(e));
        throw;
    }
}

QCoro::Task<QList<ProjectMember>> ProjectsService::listMembers(QString id)
{
    try {
        const DioResponse response = co_await DioClient::instance().get(projectPath(id) + QStringLiteral("/members"));
        QList<ProjectMember> out;
        for (const auto& e : parseList(response.json()))
            out << ProjectMember::fromJson(e);
        co_return out;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ProjectsService] listMembers(") + id + QStringLiteral(") failed: ") + failure(e));
        throw;
    }
}

QCoro::Task<std::optional<ProjectContext>> ProjectsService::getContext(QString id)
{
    try {
        const DioResponse response = co_await DioClient::instance().get(projectPath(id) + QStringLiteral("/context"));
        const auto data = dataObject(response.json());
        co_return data ? std::optional<ProjectContext>(ProjectContext::fromJson(*data)) : std::nullopt;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ProjectsService] getContext(") + id + QStringLiteral(") failed: ") + failure(e));
        throw;
    }
}

QCoro::Task<std::optional<Project>> ProjectsService::updateProject(QString id, ProjectStatus status)
{
    try {
        const ordered_json body{{"status", ProjectStatusX::toWire(status).toStdString()}};
        // The pages toast a failed change themselves.
        const RequestOptions options = RequestOptions::quiet();
        const DioResponse response = co_await DioClient::instance().patch(projectPath(id), body, options);
        const auto data = dataObject(response.json());
        if (!data)
            co_return std::nullopt;
        Project changed = Project::fromJson(*data);
        EntityChanges::instance().announce(EntityKind::project, id);
        co_return changed;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ProjectsService] updateProject(") + id + QStringLiteral(") failed: ") + failure(e));
        throw;
    }
}

QCoro::Task<void> ProjectsService::deleteProject(QString id)
{
    try {
        const RequestOptions options = RequestOptions::quiet();
        co_await DioClient::instance().del(projectPath(id), std::nullopt, options);
        EntityChanges::instance().announce(EntityKind::project, id);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ProjectsService] deleteProject(") + id + QStringLiteral(") failed: ") + failure(e));
        throw;
    }
}
