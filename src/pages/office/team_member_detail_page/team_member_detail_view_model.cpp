/*
 * Loads one member as JSON and derives from it the header, permission groups, task tiles and
 * assistant envelope. The JSON is kept as received, and each getter checks the type of the fields
 * it reads and falls back when one is missing or of another kind. edit() remembers that the editor
 * was opened, and shownAgain() uses that to load the member once more on return. An empty _details
 * means either that nothing has loaded yet or that the service has no such member.
 */
#include "pages/office/team_member_detail_page/team_member_detail_view_model.h"

#include "models/task/task.h"
#include "pages/office/team_member_edit_page/member_permissions.h"
#include "pages/office/team_member_edit_page/team_member_edit_view_model.h"
#include "pages/office/team_page/team_page_view_model.h"
#include "utils/url_path.h"
#include "services/team_service.h"
#include "core/permission_utils.h"
#include "widgets/mixins/screen_context_mixins.h"

#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <stdexcept>

namespace {
// The team page's role colours; a role it does not colour has none.
QColor roleColour(const QString& role) { return TeamPageViewModel::roleColor(role, QColor()); }

// The text under `key`, or `fallback` when it is missing or not a text.
QString textOr(const ordered_json& j, const char* key, const QString& fallback)
{
    // An empty text is still a text and is returned as it is; a null or a number gives the
    // fallback.
    const auto* f = Json::field(j, key);
    return f && f->is_string() ? Json::qstr(f->get<std::string>()) : fallback;
}

QVariantMap tag(const QString& text, const QString& colour)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("color"), colour}};
}

// Only JSON integers count: 3 gives 3, while "3", 3.0 and a missing key give 0.
qint64 count(const ordered_json& map, const char* key)
{
    const auto* f = Json::field(map, key);
    return f && f->is_number_integer() ? f->get<qint64>() : 0;
}
}  // namespace

TeamMemberDetailViewModel::TeamMemberDetailViewModel(QObject* parent) : AsyncViewModel(parent)
{
    _fetch = [](QString userId) { return TeamService::getTeamMemberDetails(std::move(userId)); };
    // A member acting for the team edits the others, never its own role and rights, nor an
    // admin's unless it is one.
    _canEdit = [this] {
        // Worked out at each read. Until the details are there the role test is passed over; once
        // they are, a member without a role counts as MEMBER.
        return PermissionUtils::hasPermission(QStringLiteral("team_management")) &&
               !TeamMemberEditViewModel::isOwnWhileActing(_userId) &&
               (!_details || TeamMemberEditViewModel::mayChangeMemberOf(textOr(*_details, "role", QStringLiteral("MEMBER"))));
    };
    setLoading(true);
}

void TeamMemberDetailViewModel::load() { reload(); }

QCoro::Task<void> TeamMemberDetailViewModel::reload()
{
    const Fetch fetch = _fetch;
    // Copied, so a userId set while the read runs does not change which member it asks for.
    const QString userId = _userId;
    auto task = AsyncViewModel::load(
        [fetch, userId]() -> QCoro::Task<std::optional<ordered_json>> {
            auto read = fetch(userId);
            co_return co_await std::move(read);
        },
        [this](std::optional<ordered_json> details) {
            _details = std::move(details);
            emit changed();
        },
        LoadFailure::orRefusal(loadFailedText));
    // Only a member the service does not have reads "Member not found"; a failed read is the
    // kit's error with Try Again.
    if (co_await std::move(task) && !_details)
        setError(notFoundText);
}

QString TeamMemberDetailViewModel::title() const
{
    // "Member Details" stands while there is no member; a loaded member without a name text reads
    // "Member".
    if (!_details)
        return QStringLiteral("Member Details");
    return textOr(*_details, "name", QStringLiteral("Member"));
}

QVariantMap TeamMemberDetailViewModel::header() const
{
    if (!_details)
        return {};
    const ordered_json& d = *_details;
    const auto* nameField = Json::field(d, "name");
    const QString name = nameField && nameField->is_string() ? Json::qstr(nameField->get<std::string>()) : QString();
    // A missing name shows as "Unknown" but its initial is "?", not "U", because the initial comes
    // from the name itself. "anna" gives "A".
    const QString shownName = nameField && nameField->is_string() ? name : QStringLiteral("Unknown");
    const QString role = textOr(d, "role", QStringLiteral("MEMBER"));
    const QString status = textOr(d, "status", QStringLiteral("ACTIVE"));
    const QColor colour = roleColour(role);
    // An invalid QColor would give "#000000" as its name, so validity is checked first and an
    // uncoloured role gets an empty colour.
    QVariantList tags{tag(PermissionUtils::getRoleDisplayName(role), colour.isValid() ? colour.name() : QString()),
                      tag(status, status == QLatin1String("ACTIVE") ? QStringLiteral("#0f7b0f") : QString())};
    const auto* primary = Json::field(d, "isPrimary");
    if (primary && primary->is_boolean() && primary->get<bool>())
        tags << tag(QStringLiteral("PRIMARY"), QStringLiteral("#3d4a94"));
    // A missing or unreadable date adds no tag. The English locale keeps the month the same on
    // every system, as in "Joined Mar 2024".
    if (const auto joined = Json::parseDateTime(textOr(d, "joinedAt", {})))
        tags << tag(QStringLiteral("Joined ") + QLocale(QLocale::English).toString(joined->date(), QStringLiteral("MMM yyyy")),
                    QString());
    return {{QStringLiteral("name"), shownName},
            {QStringLiteral("initial"), name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper()},
            {QStringLiteral("email"), textOr(d, "email", {})},
            {QStringLiteral("phone"), textOr(d, "phone", {})},
            {QStringLiteral("avatar"), textOr(d, "avatar", {}).trimmed()},
            {QStringLiteral("roleColor"), colour.isValid() ? colour.name() : QString()},
            {QStringLiteral("tags"), tags}};
}

QString TeamMemberDetailViewModel::introduction() const { return _details ? textOr(*_details, "introduction", {}) : QString(); }

// Uses the same titles as permissionGroups(), so the result can be matched with a group's "name"
// there.
QString TeamMemberDetailViewModel::groupOf(const QString& key)
{
    for (const auto& group : MemberPermissions::groups())
        for (const auto& row : group.rows)
            if (key == QLatin1String(row.key))
                return TeamMemberEditViewModel::groupTitle(QLatin1String(group.name));
    return {};
}

// The editor's groups and labels, each permission once: the flags the editor neither shows nor
// sends (some repeat another's meaning) are not listed here either.
QVariantList TeamMemberDetailViewModel::permissionGroups() const
{
    if (!_details)
        return {};
    const auto* permissions = Json::field(*_details, "permissions");
    // Without a permissions object no group is listed. With one, every editor row is listed, and a
    // key that is missing or not the boolean true shows as not granted.
    if (!permissions || !permissions->is_object())
        return {};
    QVariantList out;
    for (const auto& group : MemberPermissions::groups()) {
        QVariantList items;
        for (const auto& row : group.rows) {
            const auto* f = Json::field(*permissions, row.key);
            items << QVariantMap{{QStringLiteral("key"), QLatin1String(row.key)},
                                 {QStringLiteral("label"), QLatin1String(row.label)},
                                 {QStringLiteral("granted"), f && f->is_boolean() && f->get<bool>()}};
        }
        out << QVariantMap{{QStringLiteral("name"), TeamMemberEditViewModel::groupTitle(QLatin1String(group.name))},
                           {QStringLiteral("items"), items}};
    }
    return out;
}

QVariantList TeamMemberDetailViewModel::taskStats() const
{
    // Starts as an empty object, so a member without task figures still gets four tiles, each with
    // 0.
    ordered_json stats = ordered_json::object();
    if (_details)
        if (const auto* f = Json::field(*_details, "tasksByStatus"); f && f->is_object())
            stats = *f;
    auto tile = [](const QString& label, qint64 n, const QString& colour) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("count"), n}, {QStringLiteral("color"), colour}};
    };
    // The total is the service's own figure, not a sum: a total of 10 with 2, 3 and 4 shows 10.
    return {tile(QStringLiteral("Total"), count(stats, "total"), QStringLiteral("#3d4a94")),
            tile(formatTaskStatus(QStringLiteral("PENDING")), count(stats, "pending"), QStringLiteral("#ca5d00")),
            tile(formatTaskStatus(QStringLiteral("IN_PROGRESS")), count(stats, "inProgress"), QStringLiteral("#0078d4")),
            tile(formatTaskStatus(QStringLiteral("COMPLETED")), count(stats, "completed"), QStringLiteral("#0f7b0f"))};
}

void TeamMemberDetailViewModel::edit()
{
    if (!canEdit())
        return;
    // Set before the signal, so a shownAgain() that follows from it finds the flag.
    _editorOpened = true;
    emit pushRoute(UrlPath::join({QStringLiteral("team"), QStringLiteral("member"), _userId, QStringLiteral("edit")}));
}

void TeamMemberDetailViewModel::shownAgain()
{
    if (!_editorOpened)
        return;
    // Cleared before the reload, so one visit to the editor causes one new read; coming back from
    // elsewhere causes none.
    _editorOpened = false;
    reload();
}

ordered_json TeamMemberDetailViewModel::serialize(const QString& userId, const ordered_json& details)
{
    // The id comes from the caller, not from the details. Fields that are missing or null are left
    // out, the others copied with their JSON type unchanged.
    ordered_json out{{"id", userId.toStdString()}};
    for (const char* key : {"name", "role", "status", "email"})
        if (const auto* f = Json::field(details, key); f && !f->is_null())
            out[key] = *f;
    return out;
}

std::optional<ordered_json> TeamMemberDetailViewModel::serialized() const
{
    // Without a member there is no envelope at all, rather than one holding just the id.
    if (!_details)
        return std::nullopt;
    return serialize(_userId, *_details);
}

void TeamMemberDetailViewModel::describeTo(SingleEntityScreenContext* context)
{
    if (!context)
        return;
    // The serializer reads the members when it is called, so one describeTo() also covers later
    // reloads.
    context->setSerializer(this, [this]() -> std::optional<ordered_json> { return serialized(); });
}
