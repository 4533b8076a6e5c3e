/*
 * Reads and writes the session record: the user, the subscription, an own workspace, the operators
 * supported and the team memberships with their permission flags. SessionContext::fromJson builds
 * the nested records through their own fromJson and passes each result to orThrow, so one bad part
 * is not silently dropped. The permission flags are driven by a single table, which reading,
 * writing and lookup by key all walk or index. When writing, missing optional values become null,
 * so their keys stay in the output.
 */
#include "models/session_context.h"

#include "models/strict_json.h"
#include "utils/app_clock.h"

#include <QHash>

namespace {

const ordered_json* present(const ordered_json& j, std::string_view key) { return Json::field(j, key); }

// A nested part that did not parse fails the whole record.
template <typename T>
T orThrow(std::optional<T> v)
{
    if (!v)
        throw ModelParseError("a nested part did not parse");
    return std::move(*v);
}

// Gives null for a missing text, so the key is still written.
ordered_json optText(const std::optional<QString>& s) { return s ? ordered_json(Json::sstr(*s)) : ordered_json(nullptr); }

}  // namespace

// ---- TeamMemberPermissions ----

const std::array<TeamMemberPermissions::Flag, TeamMemberPermissions::flagCount>& TeamMemberPermissions::flags()
{
// Each row ties a wire key to the field's name as text and to a pointer to the member. The table
// is expanded from the macro list, so a flag added there reaches reading, writing and lookup
// without further code here.
#define TMP_ROW(name, key) Flag{key, #name, &TeamMemberPermissions::name},
    static const std::array<Flag, flagCount> table{{TEAM_MEMBER_PERMISSION_FLAGS(TMP_ROW)}};
#undef TMP_ROW
    return table;
}

const QStringList& TeamMemberPermissions::wireKeys()
{
    // Built once, on the first call, in the order of flags(); flagIndex() depends on that order.
    static const QStringList keys = [] {
        QStringList out;
        for (const auto& f : flags())
            out << QString::fromLatin1(f.wireKey);
        return out;
    }();
    return keys;
}

namespace {
const QHash<QString, int>& flagIndex()
{
    // Maps a wire key to its position in wireKeys(). The same number is used to index flags(), so
    // the two must keep the same order.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> out;
        const auto& keys = TeamMemberPermissions::wireKeys();
        for (int i = 0; i < keys.size(); ++i)
            out.insert(keys.at(i), i);
        return out;
    }();
    return index;
}
}  // namespace

// Looks at wire keys only; the field names that fromJson also accepts are not in the index.
bool TeamMemberPermissions::isWireKey(const QString& name) { return flagIndex().contains(name); }

std::optional<TeamMemberPermissions> TeamMemberPermissions::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        return std::nullopt;
    TeamMemberPermissions p;
    for (const auto& f : flags()) {
        // The wire key wins, and the field's own name is tried only when the first gives nothing.
        // With neither, the flag keeps its default.
        const ordered_json* v = present(j, f.wireKey);
        if (!v)
            v = present(j, f.fieldName);
        if (!v)
            continue;
        // A single value of another type, such as "true" or 1, rejects the whole set, so no partly
        // read permissions are returned.
        if (!v->is_boolean())
            return std::nullopt;
        p.*(f.member) = v->get<bool>();
    }
    return p;
}

ordered_json TeamMemberPermissions::toJson() const
{
    ordered_json out = ordered_json::object();
    for (const auto& f : flags()) {
        // A flag has three states: true, false and unset. Unset is written as null, which fromJson
        // treats like an absent key.
        const auto& v = this->*(f.member);
        out[f.wireKey] = v ? ordered_json(*v) : ordered_json(nullptr);
    }
    return out;
}

std::optional<bool> TeamMemberPermissions::flag(const QString& wireKey) const
{
    const auto it = flagIndex().constFind(wireKey);
    // No value comes back both for an unknown key and for a flag that is unset; isWireKey tells
    // the two apart.
    if (it == flagIndex().constEnd())
        return std::nullopt;
    return this->*(flags()[size_t(*it)].member);
}

bool TeamMemberPermissions::setFlag(const QString& wireKey, std::optional<bool> value)
{
    const auto it = flagIndex().constFind(wireKey);
    if (it == flagIndex().constEnd())
        return false;
    // Passing no value clears the flag. The result only tells whether the key is known, not
    // whether the flag changed.
    this->*(flags()[size_t(*it)].member) = value;
    return true;
}

// Denies by default: an unset flag and an unknown key both give false.
bool TeamMemberPermissions::hasPermission(const QString& wireKey) const { return flag(wireKey).value_or(false); }

QStringList TeamMemberPermissions::grantedKeys() const
{
    // Only flags that are true are listed, in table order; false and unset ones are left out
    // alike.
    QStringList out;
    for (const auto& f : flags())
        if ((this->*(f.member)).value_or(false))
            out << QString::fromLatin1(f.wireKey);
    return out;
}

// ---- SessionTeamMembership ----

std::optional<SessionTeamMembership> SessionTeamMembership::fromJson(const ordered_json& j)
{
    return StrictJson::objectOrNone<SessionTeamMembership>(j, [&] {
        SessionTeamMembership m;
        m.leaderId = StrictJson::string(j, "leaderId");
        const QString operatorId = StrictJson::string(j, "operatorId");
        // An empty operator id takes the leader's, so the leader id has to be read before this
        // line.
        m.operatorId = operatorId.isEmpty() ? m.leaderId : operatorId;
        m.leaderName = StrictJson::string(j, "leaderName");
        m.leaderEmail = StrictJson::string(j, "leaderEmail");
        m.role = StrictJson::string(j, "role", QStringLiteral("MEMBER"));
        m.isPrimary = StrictJson::boolean(j, "isPrimary");
        // Without a permissions object the member keeps the default-constructed flags; one that is
        // present but does not parse fails the membership.
        if (const auto* p = StrictJson::optObject(j, "permissions"))
            m.permissions = orThrow(TeamMemberPermissions::fromJson(*p));
        // A text that is no date-time throws, but a missing one takes the current time, so reading
        // the same record twice can give two different values.
        if (auto joined = StrictJson::optString(j, "joinedAt"))
            m.joinedAt = orThrow(Json::parseDateTime(*joined));
        else
            m.joinedAt = AppClock::now();
        return m;
    });
}

ordered_json SessionTeamMembership::toJson() const
{
    ordered_json out = ordered_json::object();
    out["operatorId"] = Json::sstr(operatorId);
    out["leaderId"] = Json::sstr(leaderId);
    out["leaderName"] = Json::sstr(leaderName);
    out["leaderEmail"] = Json::sstr(leaderEmail);
    out["role"] = Json::sstr(role);
    out["isPrimary"] = isPrimary;
    out["permissions"] = permissions.toJson();
    out["joinedAt"] = Json::sstr(joinedAt.toString(Qt::ISODateWithMs));
    return out;
}

// ---- OwnWorkspace, SupporterOf, SubscriptionInfo ----

std::optional<OwnWorkspace> OwnWorkspace::fromJson(const ordered_json& j)
{
    return StrictJson::objectOrNone<OwnWorkspace>(j, [&] {
        OwnWorkspace w;
        w.onboardingComplete = StrictJson::boolean(j, "onboardingComplete");
        w.onboardingStep = StrictJson::optString(j, "onboardingStep");
        return w;
    });
}

ordered_json OwnWorkspace::toJson() const
{
    ordered_json out = ordered_json::object();
    out["onboardingComplete"] = onboardingComplete;
    out["onboardingStep"] = optText(onboardingStep);
    return out;
}

std::optional<SupporterOf> SupporterOf::fromJson(const ordered_json& j)
{
    return StrictJson::objectOrNone<SupporterOf>(j, [&] { return SupporterOf{StrictJson::string(j, "operatorId")}; });
}

ordered_json SupporterOf::toJson() const
{
    ordered_json out = ordered_json::object();
    out["operatorId"] = Json::sstr(operatorId);
    return out;
}

std::optional<SubscriptionInfo> SubscriptionInfo::fromJson(const ordered_json& j)
{
    return StrictJson::objectOrNone<SubscriptionInfo>(j, [&] {
        SubscriptionInfo s;
        // Both defaults matter beyond this record: SessionContext reads an empty object through
        // here when no subscription was sent.
        s.status = StrictJson::string(j, "status", QStringLiteral("INACTIVE"));
        s.features = StrictJson::string(j, "features", QStringLiteral("ALL"));
        s.isComp = StrictJson::boolean(j, "isComp");
        return s;
    });
}

ordered_json SubscriptionInfo::toJson() const
{
    ordered_json out = ordered_json::object();
    out["status"] = Json::sstr(status);
    out["features"] = Json::sstr(features);
    out["isComp"] = isComp;
    return out;
}

// ---- SessionContext ----

std::optional<SessionContext> SessionContext::fromJson(const ordered_json& j)
{
    return StrictJson::objectOrNone<SessionContext>(j, [&] {
        SessionContext c;
        c.userId = StrictJson::string(j, "userId");
        const auto* sub = StrictJson::optObject(j, "subscription");
        // A missing subscription is read as an empty object, so the context still gets one, with
        // status "INACTIVE" and features "ALL".
        c.subscription = orThrow(SubscriptionInfo::fromJson(sub ? *sub : ordered_json::object()));
        c.hasOwnWorkspace = StrictJson::boolean(j, "hasOwnWorkspace");
        if (const auto* w = StrictJson::optObject(j, "ownWorkspace"))
            c.ownWorkspace = orThrow(OwnWorkspace::fromJson(*w));
        // One row that does not parse throws, so the list is never shortened without notice.
        if (const auto* list = StrictJson::optList(j, "supporterOf"))
            for (const auto& row : *list)
                c.supporterOf << orThrow(SupporterOf::fromJson(row));
        if (const auto* list = StrictJson::optList(j, "teamMemberships")) {
            // Records that a list was sent, even an empty one; toJson() needs this to write [] in
            // that case and null otherwise.
            c.hasTeamMemberships = true;
            for (const auto& row : *list)
                c.teamMemberships << orThrow(SessionTeamMembership::fromJson(row));
        }
        return c;
    });
}

ordered_json SessionContext::toJson() const
{
    ordered_json out = ordered_json::object();
    out["userId"] = Json::sstr(userId);
    out["subscription"] = subscription.toJson();
    out["hasOwnWorkspace"] = hasOwnWorkspace;
    out["ownWorkspace"] = ownWorkspace ? ownWorkspace->toJson() : ordered_json(nullptr);
    ordered_json supporters = ordered_json::array();
    for (const auto& s : supporterOf)
        supporters.push_back(s.toJson());
    out["supporterOf"] = std::move(supporters);
    // The second test covers memberships put into the list without setting the flag, which would
    // otherwise be written as null.
    if (hasTeamMemberships || !teamMemberships.isEmpty()) {
        ordered_json teams = ordered_json::array();
        for (const auto& m : teamMemberships)
            teams.push_back(m.toJson());
        out["teamMemberships"] = std::move(teams);
    } else {
        out["teamMemberships"] = nullptr;
    }
    return out;
}

// Gives a pointer into this context's own list: it must not be used after the list changes or the
// context is gone. The first match wins, and null means there is none.
const SessionTeamMembership* SessionContext::membershipFor(const QString& leaderId) const
{
    // Without this test an empty id would match a membership whose leader id is empty.
    if (leaderId.isEmpty())
        return nullptr;
    for (const auto& m : teamMemberships)
        if (m.leaderId == leaderId)
            return &m;
    return nullptr;
}
