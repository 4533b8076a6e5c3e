#include "pages/onboarding_v2/team_invites_view_model.h"

#include "config/app_router.h"
#include "models/json_reader.h"
#include "services/onboarding/onboarding_walker_api.h"

#include <QRegularExpression>

bool TeamInvitesViewModel::addInvite(const QString& email, const QString& role)
{
    const QString address = email.trimmed();
    static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (!shape.match(address).hasMatch()) {
        _inputError = QStringLiteral("Enter a valid email address.");
        emit invitesChanged();
        return false;
    }
    for (const auto& i : _invites)
        if (i.toMap().value(QStringLiteral("email")).toString().compare(address, Qt::CaseInsensitive) == 0) {
            _inputError = QStringLiteral("That address is on the list already.");
            emit invitesChanged();
            return false;
        }
    const QString r = role == QLatin1String("ADMIN") || role == QLatin1String("VIEWER") ? role : QStringLiteral("MEMBER");
    _invites << QVariantMap{{QStringLiteral("email"), address}, {QStringLiteral("role"), r}};
    _inputError.clear();
    emit invitesChanged();
    return true;
}

void TeamInvitesViewModel::removeInvite(int index)
{
    if (index < 0 || index >= _invites.size())
        return;
    _invites.removeAt(index);
    emit invitesChanged();
}

void TeamInvitesViewModel::send() { submitTask(_invites); }

void TeamInvitesViewModel::skip() { submitTask({}); }

QCoro::Task<void> TeamInvitesViewModel::submitTask(QVariantList invites)
{
    auto task = act(
        [invites]() -> QCoro::Task<void> {
            QList<ordered_json> list;
            for (const auto& i : invites) {
                const QVariantMap m = i.toMap();
                ordered_json invite = ordered_json::object();
                invite["email"] = Json::sstr(m.value(QStringLiteral("email")).toString());
                invite["role"] = Json::sstr(m.value(QStringLiteral("role")).toString());
                list << invite;
            }
            OnboardingWalkerApi api;
            co_await api.submitTeamInvites(list);
        },
        Outcome{.failText = QStringLiteral("Could not send the invites. Try again."), .failAsError = true},
        [] {
            if (auto* router = AppRouter::current())
                router->go(QStringLiteral("/onboarding/walker"));
        });
    co_await std::move(task);
}
