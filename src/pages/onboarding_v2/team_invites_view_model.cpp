#include "pages/onboarding_v2/team_invites_view_model.h"

#include "core/current_router_go.h"
#include "services/onboarding/onboarding_team_invites_api.h"
#include "core/permission_utils.h"
#include "theme/unsaved_edits.h"

#include <QStringList>
#include <memory>

TeamInvitesViewModel::TeamInvitesViewModel(QObject* parent) : AsyncViewModel(parent)
{
    navigate = goOnCurrentRouter;
    // The invites answer a step of the account's onboarding, which the service changes only for
    // a member who may edit the account's profile.
    _canInvite = PermissionUtils::hasPermission(QStringLiteral("team_management")) &&
                 PermissionUtils::hasPermission(QStringLiteral("profile_manage"));
    connect(&_rows, &RecordListModel::countChanged, this, &TeamInvitesViewModel::rowsCountChanged);
    addRow();
    // The skip with an address typed asks first, as every editor does. Save is "Send invites": the
    // invites go to the service and the walk moves on by itself (or the rows say what to fix), so
    // the navigation asked for is not followed.
    _leaveGuard = guardSavedByGoingOn(
        this, [this] { return hasUnsavedChanges(); }, QStringLiteral("Do you want to save your changes before leaving?"),
        [this] { send(); });
}

bool TeamInvitesViewModel::hasUnsavedChanges() const
{
    // While the invites are sent their own move back to the walker is under way.
    if (busy() || !_canInvite)
        return false;
    for (const QString& email : _emails)
        if (!email.trimmed().isEmpty())
            return true;
    return false;
}

QVariantList TeamInvitesViewModel::roleOptions() const
{
    QVariantList out;
    for (const auto role : TeamInviteRoles::all())
        out << QVariantMap{{QStringLiteral("value"), TeamInviteRoles::wireValue(role)},
                           {QStringLiteral("label"), TeamInviteRoles::label(role)}};
    return out;
}

QVariantMap TeamInvitesViewModel::rowFor(const QString& id, TeamInviteRole role, const QString& error) const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("role"), TeamInviteRoles::wireValue(role)},
            {QStringLiteral("roleLabel"), TeamInviteRoles::label(role)},
            {QStringLiteral("error"), error}};
}

void TeamInvitesViewModel::addRow()
{
    if (busy())
        return;
    const QString id = QStringLiteral("row-") + QString::number(++_nextRow);
    _emails.insert(id, QString());
    _rows.upsert(id, rowFor(id, TeamInviteRole::editor, QString()));
}

void TeamInvitesViewModel::removeRow(const QString& id)
{
    if (busy() || !canRemove())
        return;
    _emails.remove(id);
    _rows.remove(id);
}

void TeamInvitesViewModel::setEmail(const QString& id, const QString& email)
{
    if (_emails.contains(id))
        _emails.insert(id, email);
}

void TeamInvitesViewModel::setRole(const QString& id, const QString& wireRole)
{
    const auto role = TeamInviteRoles::fromWire(wireRole);
    if (!role || !_rows.contains(id) || busy())
        return;
    _rows.patch(id, {{QStringLiteral("role"), TeamInviteRoles::wireValue(*role)},
                     {QStringLiteral("roleLabel"), TeamInviteRoles::label(*role)}});
}

void TeamInvitesViewModel::send()
{
    if (busy() || !_canInvite)
        return;
    QList<TeamInviteRowInput> inputs;
    QStringList ids;
    for (int i = 0; i < _rows.count(); ++i) {
        const QString id = _rows.idAt(i);
        const QVariantMap row = _rows.get(i).toMap();
        ids << id;
        inputs << TeamInviteRowInput{
            _emails.value(id),
            TeamInviteRoles::fromWire(row.value(QStringLiteral("role")).toString()).value_or(TeamInviteRole::editor)};
    }
    const TeamInvitesCollected collected = TeamInvitesForm::collect(inputs);
    for (int i = 0; i < ids.size(); ++i)
        _rows.patch(ids.at(i), {{QStringLiteral("error"), collected.rowErrors.value(i)}});
    if (!collected.invites) {
        setError(QStringLiteral("Some rows need fixing"));
        return;
    }
    setError(QString());
    saveTask(*collected.invites, QStringLiteral("Couldn't save invites \u2014 try again."));
}

void TeamInvitesViewModel::skip()
{
    if (busy() || !_canInvite)
        return;
    saveTask({}, QStringLiteral("Couldn't skip \u2014 try again."));
}

QString TeamInvitesViewModel::undeliveredText(const TeamInvitesSaveResult& result)
{
    QStringList addresses;
    for (const auto& failure : result.failures)
        if (!failure.email.isEmpty() && !addresses.contains(failure.email))
            addresses << failure.email;
    if (!addresses.isEmpty())
        return QStringLiteral("Couldn't reach ") + addresses.join(QStringLiteral(", ")) + QLatin1Char('.');
    // A count without the addresses still says that some went nowhere.
    const qint64 failed = result.emailsFailed.value_or(0);
    if (failed > 0)
        return failed == 1 ? QStringLiteral("1 invite couldn't be delivered.")
                           : QString::number(failed) + QStringLiteral(" invites couldn't be delivered.");
    return {};
}

QCoro::Task<void> TeamInvitesViewModel::saveTask(QList<TeamInvite> invites, QString failText)
{
    auto result = std::make_shared<TeamInvitesSaveResult>();
    auto task = act(
        [invites, result]() -> QCoro::Task<void> {
            OnboardingTeamInvitesApi api;
            auto save = api.save(invites, true);  // the card says what failed
            *result = co_await std::move(save);
        },
        Outcome{.failText = failText, .failAsError = true},
        [this, result] {
            // The invites are stored and the walk goes on; a mail that bounced is told on the way.
            if (const QString undelivered = undeliveredText(*result); !undelivered.isEmpty())
                notifyUser(QStringLiteral("Some invites weren't sent"), undelivered, ToastVariant::warning, 8000);
            navigate(QStringLiteral("/onboarding/walker"));
        });
    co_await std::move(task);
}
