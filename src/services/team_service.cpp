/*
 * Reads and changes team members over HTTP, all under one base path. A body counts as good only
 * when it is an object whose status is "success"; the two list reads then take their rows from
 * "data", either a bare list or an object holding "items". The paged list asks the client
 * directly, while the list of pickable users goes through the data cache under a key bound to the
 * acting session. The changes share one ending: a success is announced with the member's id, a
 * thrown failure is logged and left with the caller if it asked for it.
 */
#include "services/team_service.h"

#include "utils/debug_print.h"
#include "services/dio_client.h"
#include "services/entity_changes.h"
#include "services/data_cache.h"
#include "services/session_access.h"

#include <stdexcept>

namespace {
const QString kMembers = QStringLiteral("/teams/members");

// The object check comes first, so a bare list or a scalar body counts as a failure, whatever it
// holds.
bool isSuccess(const ordered_json& body) { return body.is_object() && Json::string(body, "status") == QLatin1String("success"); }

// Says that the member `userId` changed when the change succeeded, and gives `succeeded` back.
bool announcedIf(bool succeeded, const QString& userId)
{
    // Only a confirmed change is announced; a refusal passes through silently, so listeners do not
    // reload for nothing.
    if (succeeded)
        EntityChanges::instance().announce(EntityKind::teamMember, userId);
    return succeeded;
}

// The id is encoded as one path segment, so a slash inside it cannot add a level to the path.
QString memberPath(const QString& userId) { return kMembers + QLatin1Char('/') + DioClient::encodePathSegment(userId); }

// Throws instead of skipping: one malformed row fails the whole page that getTeamMembers is
// building.
TeamMember parseRow(const ordered_json& row)
{
    auto m = TeamMember::fromJson(row);
    if (!m)
        throw std::runtime_error("malformed team member row");
    return *m;
}

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The member editor toasts a failed save or removal itself: those requests are quiet.

}  // namespace

QCoro::Task<PaginatedResponse<TeamMember>> TeamService::getTeamMembers(PaginationParams params)
{
    // One page holding `items` as they are, the requested paging figures around them.
    auto onePage = [&params](QList<TeamMember> items, int totalPages) {
        // Counted before the list is moved from, because the order in which the constructor's
        // arguments are evaluated is not fixed. Three rows for page 1, limit 20 give total 3: the
        // figure counts the rows at hand.
        const int total = int(items.size());
        return PaginatedResponse<TeamMember>(std::move(items), PaginationMeta{params.page, params.limit, total, totalPages});
    };
    try {
        RequestOptions options;
        options.query = params.toQueryParams();
        const DioResponse response = co_await DioClient::instance().get(kMembers, options);
        const ordered_json body = response.json();
        // Thrown inside the try, so an unsuccessful answer is logged and passed on by the same
        // handler as a failed request.
        if (!isSuccess(body))
            throw std::runtime_error("the members could not be read");
        const auto* data = Json::field(body, "data");
        if (data && data->is_object() && data->contains("items"))
            co_return PaginatedResponse<TeamMember>::fromJson(*data, parseRow);
        QList<TeamMember> members;
        // An absent or null "data", or an object without "items", leaves the list empty and gives
        // a page with total 0 and totalPages 1.
        if (data && data->is_array())
            for (const auto& row : *data)
                members << parseRow(row);
        co_return onePage(std::move(members), 1);
    } catch (const std::exception& e) {
        // Logged, then passed on: a failed read is the page's error, not an empty team.
        debugPrint(QStringLiteral("[TeamService] Failed to fetch team members: ") + errorText(e));
        throw;
    }
}

QString TeamService::cacheKey() { return SessionAccess::actingCacheKey(QStringLiteral("team_members_raw")); }

namespace {
// The raw member rows of one answer: "data" when it is a list, else the "items" inside it.
QCoro::Task<ordered_json> fetchMemberRows()
{
    const DioResponse response = co_await DioClient::instance().get(kMembers);
    const ordered_json body = response.json();
    if (!isSuccess(body))
        co_return ordered_json::array();
    const auto* data = Json::field(body, "data");
    if (data && data->is_array())
        co_return *data;
    if (data && data->is_object())
        co_return Json::list(*data, "items");
    co_return ordered_json::array();
}
}  // namespace

QCoro::Task<std::optional<QList<TeamMemberUser>>> TeamService::getTeamMembersAsUsers()
{
    try {
        // Rows fetched while acting for one team (or account) are stored only while the user
        // still acts for it: the entry is read again under the key of the one acted for now.
        const QString key = cacheKey();
        // The lambda holds its own copy of the key and compares it with a freshly computed one, so
        // a switch of team or account during the fetch makes it answer false.
        auto task = DataCache::getOrFetchJson(cacheTtlSeconds, fetchMemberRows, key, false, [key] { return cacheKey() == key; });
        const ordered_json rows = co_await std::move(task);
        if (!rows.is_array())
            co_return std::nullopt;
        QList<TeamMemberUser> out;
        for (const auto& row : rows) {
            // Unlike parseRow, an entry that is not an object is skipped and the remaining members
            // are still returned.
            if (!row.is_object())
                continue;
            out << TeamMemberUser{Json::string(row, "userId"), Json::string(row, "email"), Json::string(row, "name"),
                                  Json::optString(row, "phone"), Json::optString(row, "avatar")};
        }
        co_return out;
    } catch (const std::exception& e) {
        // The failure ends here: control falls through to the last return, so the caller sees none
        // and no exception.
        debugPrint(QStringLiteral("[TeamService] Failed to fetch team members as users: ") + errorText(e));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<ordered_json>> TeamService::getTeamMemberDetails(QString userId)
{
    try {
        const DioResponse response = co_await DioClient::instance().get(memberPath(userId));
        const ordered_json body = response.json();
        if (!isSuccess(body))
            co_return std::nullopt;
        const auto* data = Json::field(body, "data");
        // A successful answer without an object in "data" is an error, not a missing member. It is
        // caught by the second handler below, logged and rethrown.
        if (!data || !data->is_object())
            throw std::runtime_error("member details are not an object");
        co_return *data;
    } catch (const DioException& e) {
        // This handler must stand before the std::exception one, which would otherwise catch the
        // 404 too and rethrow it. A 404 leaves the handler normally and reaches the final return.
        debugPrint(QStringLiteral("[TeamService] Failed to fetch team member details: ") + errorText(e));
        // No such member is an answer; any other failure is the caller's to show.
        if (e.statusCode() != 404)
            throw;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[TeamService] Failed to fetch team member details: ") + errorText(e));
        throw;
    }
    co_return std::nullopt;
}

QCoro::Task<bool> TeamService::updateMemberProfile(QString userId, QString role, std::optional<QString> introduction,
                                                   std::exception_ptr* failure)
{
    try {
        ordered_json body = ordered_json::object();
        body["role"] = Json::sstr(role);
        // None leaves the key out of the body, while a present but empty introduction is still
        // sent, so the two are different requests.
        if (introduction)
            body["introduction"] = Json::sstr(*introduction);
        const DioResponse response = co_await DioClient::instance().patch(memberPath(userId), body, RequestOptions::quiet());
        // Reading the body happens inside the try as well, so an unreadable answer is reported
        // like a failed request. A readable answer that is not a success gives false without
        // touching `failure`.
        co_return announcedIf(isSuccess(response.json()), userId);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[TeamService] Failed to update member profile: ") + errorText(e));
        // Written only on an exception and not reset at the start: a caller that tests it
        // afterwards must pass in a null pointer. The exception is taken inside the handler, the
        // only place where it is still current.
        if (failure)
            *failure = std::current_exception();
    }
    co_return false;
}

QCoro::Task<bool> TeamService::updateMemberPermissions(QString userId, QList<QPair<QString, bool>> permissions,
                                                       std::exception_ptr* failure)
{
    try {
        ordered_json flags = ordered_json::object();
        // A key that occurs twice is sent once, with the later value: (a, true), (b, true), (a,
        // false) becomes a=false, b=true.
        for (const auto& [key, granted] : permissions)
            flags[Json::sstr(key)] = granted;
        ordered_json body = ordered_json::object();
        body["permissions"] = flags;
        const DioResponse response = co_await DioClient::instance().patch(memberPath(userId) + QStringLiteral("/permissions"),
                                                                          body, RequestOptions::quiet());
        co_return announcedIf(isSuccess(response.json()), userId);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[TeamService] Failed to update member permissions: ") + errorText(e));
        if (failure)
            *failure = std::current_exception();
    }
    co_return false;
}

QCoro::Task<bool> TeamService::removeTeamMember(QString userId, std::exception_ptr* failure)
{
    try {
        const DioResponse response = co_await DioClient::instance().del(memberPath(userId), std::nullopt,
                                                                        RequestOptions::quiet());
        // A removal is announced with the same kind and id as an edit, so a listener cannot tell
        // from the announcement alone whether the member still exists.
        co_return announcedIf(isSuccess(response.json()), userId);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[TeamService] Failed to remove team member: ") + errorText(e));
        if (failure)
            *failure = std::current_exception();
    }
    co_return false;
}
