/*
 * Decides from two fixed tables which widgets a user sees and whose settings they may change, and
 * sends two requests about an input stream. filter gets a flag from the widget id through
 * getRequiredPermission and asks the bridge for it, while maySetUp gets groups of rights from the
 * module name through settingsRights and asks the caller's predicate. A missing entry works in
 * opposite ways: an unlisted widget is shown, but an unlisted module's settings are refused to an
 * acting member. The TrackingHealthApi coroutines share no state with the tables.
 */
#include "services/widget_permission_filter.h"

#include "services/dio_client.h"
#include "utils/home_context_bridge.h"

#include <QHash>

#include <algorithm>

// Only the text before the first underscore is looked up, so "Tasks_today" becomes "tasks" and
// needs task_view. An id without an underscore is looked up whole, and an empty id matches
// nothing. Keys must be lower case and free of underscores, or they can never match.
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

// The outer list is an "and", each inner list an "or". today_briefing has two groups, so it needs
// both calendar_management and content_management; inbox_queue has one group of seven rights, any
// of which is enough. The module name is matched whole and case-sensitively, not cut at an
// underscore as widget ids are.
std::optional<QList<QStringList>> WidgetPermissionFilter::settingsRights(const QString& module)
{
    // Each module's areas as the service reads them, and the right that changes each area's records.
    const QStringList decide{QStringLiteral("content_approval"),    QStringLiteral("reviews_manage"),
                             QStringLiteral("ads_management"),      QStringLiteral("engagement_management"),
                             QStringLiteral("calendar_management"), QStringLiteral("messaging_management"),
                             QStringLiteral("memory_management")};
    const auto one = [](const char* right) { return QStringList{QString::fromLatin1(right)}; };
    static const QHash<QString, QList<QStringList>> table = {
        {QStringLiteral("tasks"), {one("task_view")}},
        {QStringLiteral("calendar"), {one("calendar_management")}},
        {QStringLiteral("analytics"), {one("analytics_access")}},
        {QStringLiteral("sm_activity"), {one("analytics_access")}},
        {QStringLiteral("conversations"), {one("social_media_view"), one("mandates_management")}},
        {QStringLiteral("goals"), {one("goals_management")}},
        {QStringLiteral("strategies"), {one("strategies_management")}},
        {QStringLiteral("competitors"), {one("competitors_management")}},
        {QStringLiteral("mandate_executions"), {one("mandates_management")}},
        {QStringLiteral("inbox_queue"), {decide}},
        {QStringLiteral("calendar_queue"), {decide}},
        {QStringLiteral("engagement_queue"), {decide}},
        {QStringLiteral("messaging_queue"), {decide}},
        {QStringLiteral("reviews_queue"), {one("reviews_manage")}},
        {QStringLiteral("vendor_health"), {one("social_media_accounts_management")}},
        {QStringLiteral("today_briefing"), {one("calendar_management"), one("content_management")}},
        {QStringLiteral("news_watch"), {one("social_media_view")}},
        {QStringLiteral("party_voter_concerns_inbox"), {one("messaging_management")}},
        {QStringLiteral("party_constituency_heat_map"), {one("messaging_management")}},
        {QStringLiteral("mentions_dossier"), {one("analytics_access")}},
    };
    const auto it = table.constFind(module);
    if (it == table.constEnd())
        return std::nullopt;
    return it.value();
}

bool WidgetPermissionFilter::maySetUp(const QString& module, bool acting, const std::function<bool(const QString&)>& holds)
{
    if (!acting)
        return true;
    // Without an entry the answer is no, whatever rights the member holds.
    const auto groups = settingsRights(module);
    if (!groups)
        return false;
    // An entry with an empty outer list would pass here for every acting member, and an empty
    // inner group could never be met, so table entries need at least one group with at least one
    // right.
    return std::all_of(groups->cbegin(), groups->cend(),
                       [&holds](const QStringList& group) { return std::any_of(group.cbegin(), group.cend(), holds); });
}

QList<HomeWidget> WidgetPermissionFilter::filter(const QList<HomeWidget>& widgets, const HomeContextBridge* bridge)
{
    if (!bridge || bridge->hasOwnWorkspace)
        return widgets;
    QList<HomeWidget> out;
    for (const auto& w : widgets) {
        const auto permission = getRequiredPermission(w.id);
        // The bridge is asked only when a flag is needed; a widget without a table entry stays in
        // the list.
        if (!permission || bridge->hasPermission(*permission))
            out << w;
    }
    return out;
}

// The id is taken by value so that the coroutine frame keeps it alive while the request is
// suspended. Only the status field is sent, as a PATCH on the stream itself.
QCoro::Task<void> TrackingHealthApi::pause(QString inputStreamId)
{
    ordered_json body = ordered_json::object();
    body["status"] = std::string("PAUSED");
    const QString path = DioClient::path({QStringLiteral("bios"), QStringLiteral("input-streams"), inputStreamId});
    co_await DioClient::instance().patch(path, body);
}

// Posts to a sub-path of the stream without a body; the id in the path is all that tells the
// service which stream is meant.
QCoro::Task<void> TrackingHealthApi::reportBroken(QString inputStreamId)
{
    const QString path = DioClient::path(
        {QStringLiteral("bios"), QStringLiteral("input-streams"), inputStreamId, QStringLiteral("report-broken")});
    co_await DioClient::instance().post(path);
}
