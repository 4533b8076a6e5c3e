/*
 * Works out the screen to show from the followed provider's state on each read, so title, cards
 * and taps agree with what is stored. A tap goes through choose into the provider; the provider's
 * signals lead back to onStateChanged, which announces the change and, once there is nothing left
 * to ask, schedules the move to the ready page. The model's own state is the provider it follows,
 * the navigator and a flag for a pending move.
 */
#include "pages/onboarding_v2/vertical_onboarding_flow_model.h"

#include "core/current_router_go.h"
#include "pages/onboarding_v2/vertical_onboarding_follow.h"
#include "providers/vertical_onboarding_provider.h"
#include "state/app_scope.h"

#include <QTimer>

using namespace VerticalOnboarding;

VerticalOnboardingFlowModel::VerticalOnboardingFlowModel(QObject* parent) : AsyncViewModel(parent)
{
    _navigate = goOnCurrentRouter;
    setProvider(AppScope::instance().verticalOnboarding());
}

void VerticalOnboardingFlowModel::setProvider(VerticalOnboardingProvider* provider)
{
    // This drops every connection from the former provider to this model, the hydratedChanged one
    // below included, so setting a provider twice never doubles the calls.
    followVerticalOnboarding(this, _provider, provider, &VerticalOnboardingFlowModel::onStateChanged);
    // The stored answers come after the page may have opened: the cards follow them in.
    if (_provider)
        connect(_provider, &VerticalOnboardingProvider::hydratedChanged, this, &VerticalOnboardingFlowModel::onStateChanged);
    // Runs for a null provider too, so the view rereads its properties and gets "loading".
    onStateChanged();
}

const OnboardingStep* VerticalOnboardingFlowModel::_resolveCurrentStep(const VerticalOnboardingState& state)
{
    if (!state.verticalId)
        return nullptr;
    const Vertical* vertical = config().vertical(state.verticalId);
    if (!vertical)
        return nullptr;
    if (state.selections.contains(vertical->step.id))
        return nullptr;
    return &vertical->step;
}

QString VerticalOnboardingFlowModel::screen() const
{
    if (!_provider || !_provider->hydrated())
        return QStringLiteral("loading");
    const VerticalOnboardingState& state = _provider->state();
    if (!state.verticalId)
        return QStringLiteral("verticals");
    if (_resolveCurrentStep(state))
        return QStringLiteral("step");
    return QStringLiteral("forward");
}

QString VerticalOnboardingFlowModel::title() const
{
    const QString s = screen();
    if (s == QLatin1String("verticals"))
        return QStringLiteral("What kind of portfolio do you belong to?");
    // A screen of "step" means that the provider exists and _resolveCurrentStep found a question,
    // so both are used here without a check.
    if (s == QLatin1String("step"))
        return _resolveCurrentStep(_provider->state())->title;
    return {};
}

QString VerticalOnboardingFlowModel::subtitle() const
{
    const QString s = screen();
    if (s == QLatin1String("verticals"))
        return QStringLiteral("Pick the one that fits best. We'll tailor your experience accordingly.");
    if (s == QLatin1String("step"))
        return _resolveCurrentStep(_provider->state())->subtitle.value_or(QString());
    return {};
}

QVariantMap VerticalOnboardingFlowModel::cardOf(const QString& id, const QString& label, const QString& description,
                                                const QString& icon, const QColor& color)
{
    return {{"id", id}, {"label", label}, {"description", description}, {"icon", icon}, {"color", color}};
}

QVariantList VerticalOnboardingFlowModel::cards() const
{
    QVariantList out;
    const QString s = screen();
    if (s == QLatin1String("verticals")) {
        for (const Vertical& v : config().verticals)
            out << cardOf(v.id, v.label, v.description, v.icon, v.color);
    } else if (s == QLatin1String("step")) {
        for (const OnboardingOption& o : _resolveCurrentStep(_provider->state())->options)
            out << cardOf(o.id, o.label, o.description, o.icon, o.color);
    }
    return out;
}

double VerticalOnboardingFlowModel::cardWidth(double available) const { return grid() ? gridCardWidth(available) : available; }

void VerticalOnboardingFlowModel::choose(const QString& id)
{
    // Taps during "loading" or "forward" match neither branch and are dropped; the provider may be
    // null in the first case.
    const QString s = screen();
    if (s == QLatin1String("verticals")) {
        _provider->selectVertical(id);
    } else if (s == QLatin1String("step")) {
        _provider->select(_resolveCurrentStep(_provider->state())->id, id);
    }
}

void VerticalOnboardingFlowModel::back()
{
    if (!_provider || !_provider->state().verticalId) {
        _navigate(choiceLocation);
        return;
    }
    _provider->goBack();
}

void VerticalOnboardingFlowModel::onStateChanged()
{
    emit changed();
    // stateChanged and hydratedChanged can both arrive in one turn; the flag lets them share one
    // timer, so the page navigates once.
    if (screen() != QLatin1String("forward") || _forwardScheduled)
        return;
    // After the current frame, and only while the page still exists (the timer dies with it).
    _forwardScheduled = true;
    QTimer::singleShot(0, this, [this] {
        _forwardScheduled = false;
        // Checked again because the state may have changed since scheduling, for instance by a
        // step back.
        if (screen() == QLatin1String("forward"))
            _navigate(readyLocation);
    });
}
