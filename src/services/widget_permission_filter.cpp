#include "services/widget_permission_filter.h"

#include "services/dio_client.h"
#include "utils/home_context_bridge.h"

#include <QHash>

std::optional<QString> WidgetPermissionFilter::getRequiredPermission(const QString& widgetId)
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("tasks"), QStringLiteral("task_view")},
        {QStringLiteral("task"), QStringLiteral("task_view")},
        {QStringLiteral("calendar"), QStringLiteral("calendar_view")},
        {QStringLiteral("events"), QStringLiteral("calendar_view")},
        {QStringLiteral("content"), QStringLiteral("content_management")},
        {QStringLiteral("notes"), QStringLiteral("notes_management")},
        {QStringLiteral("note"), QStringLiteral("notes_management")},
        {QStringLiteral("analytics"), QStringLiteral("analytics_access")},
        {QStringLiteral("stats"), QStringLiteral("analytics_access")},
        {QStringLiteral("team"), QStringLiteral("team_view")},
        {QStringLiteral("associates"), QStringLiteral("team_view")},
        {QStringLiteral("social"), QStringLiteral("social_media_view")},
        {QStringLiteral("broadcast"), QStringLiteral("social_media_view")},
        {QStringLiteral("files"), QStringLiteral("files_management")},
        {QStringLiteral("documents"), QStringLiteral("files_management")},
    };
    const QString segment = widgetId.section(QLatin1Char('_'), 0, 0).toLower();
    const auto it = table.constFind(segment);
    if (it == table.constEnd())
        return std::nullopt;
    return it.value();
}

QList<HomeWidget> WidgetPermissionFilter::filter(const QList<HomeWidget>& widgets, const HomeContextBridge* bridge)
{
    if (!bridge || bridge->hasOwnWorkspace)
        return widgets;
    QList<HomeWidget> out;
    for (const auto& w : widgets) {
        const auto permission = getRequiredPermission(w.id);
        if (!permission || bridge->hasPermission(*permission))
            out << w;
    }
    return out;
}

QCoro::Task<void> TrackingHealthApi::pause(QString inputStreamId)
{
    ordered_json body = ordered_json::object();
    body["status"] = std::string("PAUSED");
    const QString path = DioClient::path({QStringLiteral("bios"), QStringLiteral("input-streams"), inputStreamId});
    co_await DioClient::instance().patch(path, body);
}

QCoro::Task<void> TrackingHealthApi::reportBroken(QString inputStreamId)
{
    const QString path = DioClient::path(
        {QStringLiteral("bios"), QStringLiteral("input-streams"), inputStreamId, QStringLiteral("report-broken")});
    co_await DioClient::instance().post(path);
}
