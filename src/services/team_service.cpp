#include "services/team_service.h"

#include "models/strict_json.h"
#include "utils/debug_print.h"
#include "services/dio_client.h"
#include "services/preferences.h"

#include <QDateTime>
#include <limits>
#include <stdexcept>

namespace {
const QString kMembers = QStringLiteral("/teams/members");

bool isSuccess(const ordered_json& body) { return body.is_object() && Json::string(body, "status") == QLatin1String("success"); }

QString memberPath(const QString& userId) { return kMembers + QLatin1Char('/') + DioClient::encodePathSegment(userId); }

TeamMember parseRow(const ordered_json& row)
{
    auto m = TeamMember::fromJson(row);
    if (!m)
        throw std::runtime_error("malformed team member row");
    return *m;
}

// Pagination counters beyond what an int holds fail the page as malformed.
int counter(const ordered_json& j, const char* key, int fallback)
{
    return int(StrictJson::optInteger(j, key, 0, std::numeric_limits<int>::max()).value_or(fallback));
}

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }
}  // namespace

QCoro::Task<TeamMembersPage> TeamService::getTeamMembers(int page, int limit)
{
    TeamMembersPage empty;
    empty.page = page;
    empty.limit = limit;
    try {
        RequestOptions options;
        options.query = {{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("limit"), QString::number(limit)}};
        const DioResponse response = co_await DioClient::instance().get(kMembers, options);
        const ordered_json body = response.json();
        if (!isSuccess(body))
            co_return empty;
        TeamMembersPage out = empty;
        out.totalPages = 1;
        const auto* data = Json::field(body, "data");
        if (data && data->is_object() && data->contains("items")) {
            for (const auto& row : Json::list(*data, "items"))
                out.items << parseRow(row);
            const ordered_json& p = Json::object(*data, "pagination");
            out.page = counter(p, "page", page);
            out.limit = int(Json::clampedInt(p, "limit", 0, 0, std::numeric_limits<int>::max()));
            out.total = counter(p, "total", int(out.items.size()));
            out.totalPages = counter(p, "totalPages", 1);
            out.hasNext = StrictJson::boolean(p, "hasNext", StrictJson::boolean(p, "hasMore", false));
            out.hasPrevious = StrictJson::boolean(p, "hasPrevious", false);
        } else if (data && data->is_array()) {
            for (const auto& row : *data)
                out.items << parseRow(row);
            out.total = int(out.items.size());
        }
        co_return out;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[TeamService] Failed to fetch team members: ") + errorText(e));
    }
    co_return empty;
}

QCoro::Task<std::optional<QList<TeamMemberUser>>> TeamService::getTeamMembersAsUsers()
{
    try {
        auto& prefs = Preferences::instance();
        const QString dataKey = cacheKey + QStringLiteral("_data");
        const QString timeKey = cacheKey + QStringLiteral("_data_time");
        ordered_json rows;
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const auto stored = prefs.getString(dataKey);
        const auto storedAt = prefs.getInt(timeKey);
        if (stored && storedAt && now - *storedAt < cacheTtlSeconds) {
            rows = Json::parse(stored->toUtf8());
        } else {
            const DioResponse response = co_await DioClient::instance().get(kMembers);
            const ordered_json body = response.json();
            rows = ordered_json::array();
            if (isSuccess(body)) {
                const auto* data = Json::field(body, "data");
                if (data && data->is_array())
                    rows = *data;
                else if (data && data->is_object())
                    rows = Json::list(*data, "items");
            }
            prefs.setString(dataKey, QString::fromUtf8(Json::dump(rows)));
            prefs.setInt(timeKey, now);
        }
        if (!rows.is_array())
            co_return std::nullopt;
        QList<TeamMemberUser> out;
        for (const auto& row : rows) {
            if (!row.is_object())
                continue;
            out << TeamMemberUser{Json::string(row, "userId"), Json::string(row, "email"), Json::string(row, "name"),
                                  Json::optString(row, "phone"), Json::optString(row, "avatar")};
        }
        co_return out;
    } catch (const std::exception& e) {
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
        if (!data || !data->is_object())
            throw std::runtime_error("member details are not an object");
        co_return *data;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[TeamService] Failed to fetch team member details: ") + errorText(e));
    }
    co_return std::nullopt;
}

QCoro::Task<bool> TeamService::updateMemberProfile(QString userId, QString role, std::optional<QString> introduction)
{
    try {
        ordered_json body = ordered_json::object();
        body["role"] = Json::sstr(role);
        if (introduction)
            body["introduction"] = Json::sstr(*introduction);
        const DioResponse response = co_await DioClient::instance().patch(memberPath(userId), body);
        co_return isSuccess(response.json());
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[TeamService] Failed to update member profile: ") + errorText(e));
    }
    co_return false;
}

QCoro::Task<bool> TeamService::updateMemberPermissions(QString userId, QMap<QString, bool> permissions)
{
    try {
        ordered_json flags = ordered_json::object();
        for (auto it = permissions.cbegin(); it != permissions.cend(); ++it)
            flags[Json::sstr(it.key())] = it.value();
        ordered_json body = ordered_json::object();
        body["permissions"] = flags;
        const DioResponse response = co_await DioClient::instance().patch(memberPath(userId) + QStringLiteral("/permissions"),
                                                                          body);
        co_return isSuccess(response.json());
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[TeamService] Failed to update member permissions: ") + errorText(e));
    }
    co_return false;
}

QCoro::Task<bool> TeamService::removeTeamMember(QString userId)
{
    try {
        const DioResponse response = co_await DioClient::instance().del(memberPath(userId));
        co_return isSuccess(response.json());
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[TeamService] Failed to remove team member: ") + errorText(e));
    }
    co_return false;
}
