/*
 * Lists the stored onboarding choices as label and value pairs and restarts the flow on request.
 * Nothing is cached: rows() rebuilds the list from the provider's current state at each read, and
 * changed() tells the page to read again. The constructor installs the default navigator and
 * provider, which the setters can replace before reset() uses both.
 */
#include "pages/onboarding_v2/stub_landing_view_model.h"

#include "core/current_router_go.h"
#include "pages/onboarding_v2/vertical_onboarding_follow.h"
#include "pages/onboarding_v2/vertical_flow_restart.h"
#include "providers/vertical_onboarding_provider.h"
#include "state/app_scope.h"

using namespace VerticalOnboarding;

StubLandingViewModel::StubLandingViewModel(QObject* parent) : AsyncViewModel(parent)
{
    _navigate = goOnCurrentRouter;
    setProvider(AppScope::instance().verticalOnboarding());
}

void StubLandingViewModel::setProvider(VerticalOnboardingProvider* provider)
{
    followVerticalOnboarding(this, _provider, provider, &StubLandingViewModel::changed);
    // A new provider may already hold other selections, so the rows are announced as changed at
    // once.
    emit changed();
}

QString StubLandingViewModel::_humanize(const QString& stepId)
{
    QStringList parts = stepId.split(QLatin1Char('_'));
    for (QString& part : parts)
        if (!part.isEmpty())
            part[0] = part[0].toUpper();
    return parts.join(QLatin1Char(' '));
}

QList<StubLandingViewModel::_SelectionRow> StubLandingViewModel::_buildSelectionRows(const Vertical& vertical,
                                                                                     const QMap<QString, QString>& selections)
{
    const auto picked = selections.constFind(vertical.step.id);
    if (picked == selections.constEnd())
        return {};
    // The selection stores an option's id; one that matches no option of this step gives no row,
    // leaving "Portfolio" alone.
    const OnboardingOption* option = vertical.step.option(*picked);
    if (!option)
        return {};
    return {{_humanize(vertical.step.id), option->label}};
}

QVariantList StubLandingViewModel::rows() const
{
    // The QPointer turns null when the provider is destroyed, so the list is then empty.
    if (!_provider)
        return {};
    const Vertical* vertical = config().vertical(_provider->state().verticalId);
    if (!vertical)
        return {};
    QVariantList out{QVariantMap{{"label", QStringLiteral("Portfolio")}, {"value", vertical->label}}};
    for (const _SelectionRow& row : _buildSelectionRows(*vertical, _provider->state().selections))
        out << QVariantMap{{"label", row.label}, {"value", row.value}};
    return out;
}

void StubLandingViewModel::reset() { run(restartVerticalFlow(_provider, _navigate, choiceLocation), {}); }
