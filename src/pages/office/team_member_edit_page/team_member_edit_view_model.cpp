/*
 * Loads one team member, lets the role, introduction and permission flags be edited in memory, and
 * saves them or removes the member from the team. reload() fills the working fields and copies
 * them as the saved baseline; hasUnsavedChanges() compares the two on behalf of the leave guard.
 * Edits touch only the working fields and emit changed, the signal the bound properties are
 * declared with. The requests run in coroutines that hold their own copies of the ids and values
 * they send, and the team service is reached through replaceable function objects.
 */
#include "pages/office/team_member_edit_page/team_member_edit_view_model.h"

#include "config/brand_config.h"
#include "core/permission_utils.h"
#include "services/auth_service.h"
#include "services/session_access.h"
#include "services/team_service.h"
#include "services/user_feedback.h"
#include "state/editor_leave_guard.h"
#include "theme/unsaved_edits.h"
#include "utils/keyed_table.h"
#include "view_models/team_context_view_model.h"
#include "services/error_translator.h"

#include <QDebug>
#include <QRegularExpression>
#include <stdexcept>

namespace {
// A missing or null field is an ordinary empty text; only a value of another type raises
// `wrongType`. The flag is never reset here, so one variable can gather the verdict over several
// reads, as reload() does for role and introduction.
QString textOf(const ordered_json& j, const char* key, bool& wrongType)
{
    const auto* f = Json::field(j, key);
    if (!f || f->is_null())
        return {};
    if (!f->is_string()) {
        wrongType = true;
        return {};
    }
    return Json::qstr(f->get<std::string>());
}
}  // namespace

TeamMemberEditViewModel::TeamMemberEditViewModel(QObject* parent) : AsyncViewModel(parent)
{
    _calls.details = [](QString id) { return TeamService::getTeamMemberDetails(std::move(id)); };
    _calls.permissions = [](QString id, QList<QPair<QString, bool>> flags, std::exception_ptr* failure) {
        return TeamService::updateMemberPermissions(std::move(id), std::move(flags), failure);
    };
    _calls.profile = [](QString id, QString role, std::optional<QString> intro, std::exception_ptr* failure) {
        return TeamService::updateMemberProfile(std::move(id), std::move(role), std::move(intro), failure);
    };
    _calls.remove = [](QString id, std::exception_ptr* failure) { return TeamService::removeTeamMember(std::move(id), failure); };
    // The page counts as loading from construction, before load() is called, so
    // hasUnsavedChanges() answers false in that gap.
    setLoading(true);
    _leaveGuard = new EditorLeaveGuard([this] { return hasUnsavedChanges(); }, [this] { return settleEdits(); }, this);
    _leaveGuard->arm();
}

bool TeamMemberEditViewModel::hasUnsavedChanges() const
{
    // A save on its way carries the edits (the editor is read-only meanwhile): leaving then asks
    // nothing, and the save ends without the page.
    if (!_details || _removed || busy() || loading() || !errorMessage().isEmpty())
        return false;
    // Compares values and does not track edits, so typing a word and deleting it again counts as
    // unchanged.
    return _role != _savedRole || _introduction != _savedIntroduction || _flags.ordered() != _savedFlags;
}

// Runs after a good load and after a complete save. It copies the working fields as they are at
// that moment, so the result is right only while they still match what was loaded or sent.
void TeamMemberEditViewModel::keepAsSaved()
{
    _savedRole = _role;
    _savedIntroduction = _introduction;
    _savedFlags = _flags.ordered();
}

// Hands saveTask() over as the way to save, so the answer about leaving can wait for the real
// outcome of both writes.
QCoro::Task<bool> TeamMemberEditViewModel::settleEdits()
{
    return settleUnsavedEdits(this, QStringLiteral("Do you want to save your changes before leaving?"),
                              [this] { return saveTask(); });
}

// Trimmed, so a name of spaces only counts as none: name() then gives "Unknown", while the
// initials, which are taken from this text, give "?" and not "U".
QString TeamMemberEditViewModel::rawName() const
{
    bool wrong = false;
    return _details ? textOf(*_details, "name", wrong).trimmed() : QString();
}

QString TeamMemberEditViewModel::name() const
{
    const QString n = rawName();
    return n.isEmpty() ? QStringLiteral("Unknown") : n;
}

QString TeamMemberEditViewModel::email() const
{
    bool wrong = false;
    return _details ? textOf(*_details, "email", wrong) : QString();
}

bool TeamMemberEditViewModel::isPrimary() const
{
    if (!_details)
        return false;
    const auto* f = Json::field(*_details, "isPrimary");
    // Only a JSON true counts; a missing field, null, 1 or "true" all read as not primary.
    return f && f->is_boolean() && f->get<bool>();
}

QString TeamMemberEditViewModel::initialsFor(const QString& name)
{
    // Splitting on runs of whitespace and skipping empty parts keeps leading or double spaces from
    // yielding an empty initial. Words after the second are ignored: "anna  maria lee" gives "AM".
    const QStringList parts = name.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("?");
    QString out = parts[0].left(1);
    if (parts.size() >= 2)
        out += parts[1].left(1);
    return out.toUpper();
}

bool TeamMemberEditViewModel::isOwnWhileActing(const QString& userId)
{
    // An empty id has to stop here: if the signed-in id could not be found either, the comparison
    // at the end would match two empty strings.
    if (userId.isEmpty() || !PermissionUtils::isTeamMember(TeamContextViewModel::appWide()))
        return false;
    // The session's user id comes first; the signed-in user's is used only when there is no
    // session or its id is empty.
    const auto session = SessionAccess::sessionContext();
    QString self = session ? session->userId : QString();
    if (self.isEmpty())
        if (const auto& user = AuthService::instance().currentUser())
            self = user->id;
    return self == userId;
}

// Restricts only the case of an ADMIN target while acting for a team. The caller's own role in
// that team then decides, and with no current team the answer is no. canRemove passes the saved
// role, so picking another role in the editor without saving does not change whether removal is
// offered.
bool TeamMemberEditViewModel::mayChangeMemberOf(const QString& memberRole)
{
    if (memberRole != QLatin1String("ADMIN") || !PermissionUtils::isTeamMember(TeamContextViewModel::appWide()))
        return true;
    const auto& team = TeamContextViewModel::appWide()->currentTeam();
    return team && team->role == QLatin1String("ADMIN");
}

namespace {
// Each role as the editor names, colours and explains it, and as the picker offers it, in the
// picker's order.
struct RoleWords {
    const char* role;
    const char* name;
    const char* tone;
    const char* description;
    const char* choice;
    const char* icon;
};
// clang-format off
constexpr RoleWords kRoleWords[] = {
    {"ADMIN", "Admin", "info", "Full access \u2014 can manage everything on your behalf.", "Admin \u2014 full access",
     "assets/icons/ui_seal_check.svg"},
    {"MEMBER", "Member", "neutral", "Day-to-day access \u2014 can see and act on most things.",
     "Member \u2014 day-to-day access", "assets/icons/ui_person.svg"},
    {"VIEWER", "Viewer", "success", "Read-only \u2014 can see what is happening, cannot change it.", "Viewer \u2014 read-only",
     "assets/icons/ui_eye.svg"},
};
// clang-format on

const RoleWords* roleWordsOf(const QString& role) { return entryKeyed(kRoleWords, &RoleWords::role, role); }
}  // namespace

// A role outside the table is shown by its raw text, so an unexpected value stays visible. For the
// same role roleTone() falls back to "neutral" and roleDescription() to an empty text.
QString TeamMemberEditViewModel::roleNiceName(const QString& role)
{
    const auto* words = roleWordsOf(role);
    return words ? QString::fromUtf8(words->name) : role;
}

QString TeamMemberEditViewModel::roleTone() const
{
    const auto* words = roleWordsOf(_role);
    return QString::fromUtf8(words ? words->tone : "neutral");
}

QString TeamMemberEditViewModel::roleDescription() const
{
    const auto* words = roleWordsOf(_role);
    return words ? QString::fromUtf8(words->description) : QString();
}

// The property is declared CONSTANT, so the list must not depend on the member or on anything else
// that changes. The texts go through fromUtf8 because they hold a dash that Latin-1 lacks.
QVariantList TeamMemberEditViewModel::roleChoices() const
{
    QVariantList out;
    for (const auto& words : kRoleWords)
        out << QVariantMap{{QStringLiteral("value"), QString::fromUtf8(words.role)},
                           {QStringLiteral("label"), QString::fromUtf8(words.choice)},
                           {QStringLiteral("icon"), QString::fromUtf8(words.icon)}};
    return out;
}

QString TeamMemberEditViewModel::groupTitle(const QString& name)
{
    // Matches the group name in the permission table literally; renaming the group there without
    // changing this line would show the new name under each brand.
    if (name == QLatin1String("Nerio"))
        return BrandConfig::brand() == QLatin1String("quorvel") ? QStringLiteral("Quorvel") : QStringLiteral("Nerio");
    return name;
}

// Builds the whole grid anew from the current flags on each read. A row is locked while its
// managing flag is on: with contacts_management on, the contacts_view row is locked until that
// flag is switched off.
QVariantList TeamMemberEditViewModel::groups() const
{
    QVariantList out;
    for (const auto& group : MemberPermissions::groups()) {
        QVariantList rows;
        for (const auto& row : group.rows) {
            const QString key = QLatin1String(row.key);
            rows << QVariantMap{{QStringLiteral("key"), key},
                                {QStringLiteral("label"), QLatin1String(row.label)},
                                {QStringLiteral("on"), _flags.value(key)},
                                {QStringLiteral("locked"), _flags.isImplicitlyEnabled(key)}};
        }
        out << QVariantMap{{QStringLiteral("name"), groupTitle(QLatin1String(group.name))}, {QStringLiteral("rows"), rows}};
    }
    return out;
}

QString TeamMemberEditViewModel::grantedText() const
{
    // After the VIEWER preset this reads "23 of 55 granted".
    return QStringLiteral("%1 of %2 granted").arg(_flags.grantedCount()).arg(MemberPermissions::keys().size());
}

// The returned task is dropped, which does not stop it: a QCoro task starts at once and runs on
// without its handle.
void TeamMemberEditViewModel::load() { reload(); }

QCoro::Task<void> TeamMemberEditViewModel::reload()
{
    // The call and the id are copied so that the request does not read the view model's fields
    // once it is under way.
    const auto details = _calls.details;
    const QString userId = _userId;
    // Clears the verdict of an earlier load; otherwise a good reload would end by setting the old
    // error again.
    _loadError.clear();
    auto task = AsyncViewModel::load(
        [details, userId]() -> QCoro::Task<std::optional<ordered_json>> {
            auto read = details(userId);
            co_return co_await std::move(read);
        },
        [this](std::optional<ordered_json> result) {
            if (!result) {
                _loadError = notFoundText;
                return;
            }
            bool wrong = false;
            const auto* permissions = Json::field(*result, "permissions");
            const QString role = textOf(*result, "role", wrong);
            const QString intro = textOf(*result, "introduction", wrong);
            // All checks come before the first assignment, so a malformed answer leaves the
            // working fields and the baseline as they were. Missing or null permissions are
            // accepted and mean that all flags are off; a list or a text in their place is
            // refused.
            if (wrong || (permissions && !permissions->is_null() && !permissions->is_object())) {
                _loadError = loadFailedText;
                return;
            }
            MemberPermissions::Flags flags;
            for (const auto& key : MemberPermissions::keys()) {
                const auto* f = permissions ? Json::field(*permissions, key.toStdString()) : nullptr;
                // Only a JSON true grants a flag, so an absent key or one of another type loads as
                // off. set() is used so that no flag switches another during loading.
                flags.set(key, f && f->is_boolean() && f->get<bool>());
            }
            // Only a missing role reads as MEMBER: an empty one is shown as it is, without a description.
            const auto* roleField = Json::field(*result, "role");
            _role = roleField && !roleField->is_null() ? role : QStringLiteral("MEMBER");
            // Moved only now because `permissions` and `roleField` point into this answer and must
            // not be used after the move.
            _details = std::move(result);
            _introduction = intro;
            _flags = flags;
            keepAsSaved();
            emit changed();
        },
        LoadFailure::orRefusal(loadFailedText));
    // An answer that came but holds no member, or an unreadable one, is the page's error.
    if (co_await std::move(task) && !_loadError.isEmpty())
        setError(_loadError);
}

void TeamMemberEditViewModel::toggle(const QString& key, bool on)
{
    // The lock check keeps a view flag from being switched off under its managing flag: with
    // files_management on, toggle("files_view", false) does nothing until files_management is off.
    // The key check keeps unknown names out of the flag map.
    if (busy() || !MemberPermissions::keys().contains(key) || _flags.isImplicitlyEnabled(key))
        return;
    _flags.toggle(key, on);
    emit changed();
}

// Without `applyDefaults` only the role changes and hand-made tweaks stay. A role that has no
// preset is still taken, with the flags unchanged. changed is emitted once, after both steps, so
// no reader is told of a new role with old flags.
void TeamMemberEditViewModel::chooseRole(const QString& role, bool applyDefaults)
{
    if (busy() || role == _role)
        return;
    _role = role;
    if (applyDefaults)
        _flags.applyPreset(role);
    emit changed();
}

QString TeamMemberEditViewModel::presetQuestion(const QString& role) const
{
    return QStringLiteral("Reset all permissions to match the ") + roleNiceName(role) +
           QStringLiteral(" defaults? Your existing tweaks for this member will be replaced.");
}

void TeamMemberEditViewModel::save() { saveTask(); }

QCoro::Task<bool> TeamMemberEditViewModel::saveTask()
{
    // These copies fix what is sent at the moment of the call; later changes to the fields do not
    // reach the two writes.
    const QString userId = _userId;
    const auto flags = _flags.ordered();
    const QString role = _role;
    // An emptied introduction goes as "", so the service clears it; one that was empty and stays
    // so is left out.
    const std::optional<QString> intro = _introduction.isEmpty() && _savedIntroduction.isEmpty()
                                             ? std::nullopt
                                             : std::optional<QString>(_introduction);
    // The page may be left while the save runs: both writes still go out, from what the call
    // holds, and the outcome is still told. Both are for the team acted for when Save was
    // pressed: after a sign-out or a switch the next would go out as, or for, another (the same
    // person's place in another team), and the outcome is no news there. The edits stay as typed.
    auto call = [calls = _calls, userId, flags, role, intro, acting = SessionAccess::actingNow()]() -> QCoro::Task<void> {
        std::exception_ptr permissionsFailure;
        std::exception_ptr profileFailure;
        auto permissionsTask = calls.permissions(userId, flags, &permissionsFailure);
        const bool permissionsSaved = co_await std::move(permissionsTask);
        if (!SessionAccess::stillActing(acting))
            throw SessionAccess::MovedOn();
        // The profile is written even when the flags were not.
        auto profileTask = calls.profile(userId, role, intro, &profileFailure);
        const bool profileSaved = co_await std::move(profileTask);
        if (!SessionAccess::stillActing(acting))
            throw SessionAccess::MovedOn();
        // Both must succeed. If the flags were saved and the profile was not, the whole save
        // counts as failed, the baseline stays old, and the next try sends the flags again.
        if (permissionsSaved && profileSaved)
            co_return;
        // Why, when a request failed (the first one that did); the edits stay for another try.
        if (const auto why = permissionsFailure ? permissionsFailure : profileFailure)
            std::rethrow_exception(why);
        // A call may answer false without leaving an exception; throwing here still makes the save
        // end as a failure.
        throw std::runtime_error("the member was not saved");
    };
    // A save closes the page: gone by its answer, it still tells whether it saved (a leave waits on it).
    auto task = actWentThrough(std::move(call),
                               Outcome{.successTitle = QStringLiteral("Member updated"),
                                       .failTitle = QStringLiteral("Failed to save changes"),
                                       .failTextOf = [](const std::exception& e) { return requestFailureText(e); },
                                       .toldAfterGone = true},
                               [this] {
                                   // The baseline moves before the page is asked to close, so the
                                   // leave check finds no difference left to ask about.
                                   keepAsSaved();
                                   emit closeRequested();
                               });
    co_return co_await std::move(task);
}

QString TeamMemberEditViewModel::removeQuestion() const
{
    bool wrong = false;
    QString shown = _details ? textOf(*_details, "name", wrong) : QString();
    // "this member" stands in only when no details are loaded or they have no name field; name()
    // and its "Unknown" are not used here.
    if (!_details || !Json::field(*_details, "name"))
        shown = QStringLiteral("this member");
    return QStringLiteral("Are you sure you want to remove ") + shown + QStringLiteral(" from the team?");
}

void TeamMemberEditViewModel::remove() { removeTask(); }

QCoro::Task<void> TeamMemberEditViewModel::removeTask()
{
    // canRemove is asked again here because remove() can be called from QML without going through
    // the control that the property governs.
    if (busy() || !canRemove())
        co_return;
    bool wrong = false;
    // The name is taken before the request starts, since the success message is put together up
    // front.
    QString shown = _details ? textOf(*_details, "name", wrong) : QString();
    if (!_details || !Json::field(*_details, "name"))
        shown = QStringLiteral("this member");
    auto call = [remove = _calls.remove, userId = _userId]() -> QCoro::Task<void> {
        std::exception_ptr failure;
        auto task = remove(userId, &failure);
        if (co_await std::move(task))
            co_return;
        // Prefers the request's own error, which carries the reason; the plain error below covers
        // a false answer that came without one.
        if (failure)
            std::rethrow_exception(failure);
        throw std::runtime_error("the member was not removed");
    };
    // Told even when the page was left meanwhile; a refusal in the service's words, as a save's.
    auto task = act(std::move(call),
                    Outcome{.successTitle = shown + QStringLiteral(" removed from team"),
                            .failTitle = QStringLiteral("Failed to remove member"),
                            .failTextOf = [](const std::exception& e) { return requestFailureText(e); },
                            .toldAfterGone = true},
                    [this] {
                        // Set before the route changes, because leaving asks hasUnsavedChanges(),
                        // and edits to a removed member must not raise the question.
                        _removed = true;  // nothing is left to save
                        emit replaceRoute(QStringLiteral("/team"));
                    });
    co_await std::move(task);
}
