/*
 * Leads out of the choice page by one of two ways: restarting the vertical flow through the app's
 * shared provider, or navigating at once to the intended location without touching the stored
 * onboarding state.
 */
#include "pages/onboarding_v2/flow_choice_view_model.h"

#include "core/current_router_go.h"
#include "pages/onboarding_v2/vertical_flow_restart.h"
#include "providers/vertical_onboarding_provider.h"
#include "state/app_scope.h"

FlowChoiceViewModel::FlowChoiceViewModel(QObject* parent)
    : AsyncViewModel(parent), _provider(AppScope::instance().verticalOnboarding())
{
    _navigate = goOnCurrentRouter;
}

QString FlowChoiceViewModel::targetFor(const QString& intended)
{
    return intended.isEmpty() ? QStringLiteral("/dashboard") : intended;
}

void FlowChoiceViewModel::tryNewFlow() { run(restartVerticalFlow(_provider, _navigate, newFlowLocation), {}); }

void FlowChoiceViewModel::useExistingFlow() { _navigate(targetFor(_intended)); }
