/*
 * Decides from the signed-in user's role whether the log upload row shows, and restarts the
 * vertical onboarding flow: the reset is awaited before the navigation, which follows whether or
 * not the reset succeeded.
 */
#include "pages/settings/diagnostics_settings_view_model.h"

#include "providers/vertical_onboarding_provider.h"
#include "services/auth_service.h"
#include "state/app_scope.h"
#include "core/context_utils.h"
#include "utils/debug_print.h"

DiagnosticsSettingsViewModel::DiagnosticsSettingsViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // `showsUploadLogs` reads the current user on each call, so this signal is what makes the page
    // ask again when the user changes.
    connect(&AuthService::instance(), &AuthService::currentUserChanged, this, &DiagnosticsSettingsViewModel::userChanged);
}

bool DiagnosticsSettingsViewModel::isAdminRole(const QString& role)
{
    const QString upper = role.toUpper();
    return upper == QLatin1String("ADMIN") || upper == QLatin1String("DEBUG");
}

bool DiagnosticsSettingsViewModel::showsUploadLogs() const
{
    // No user, or a user without a role, hides the row.
    const auto& user = AuthService::instance().currentUser();
    return user && user->role && isAdminRole(*user->role);
}

void DiagnosticsSettingsViewModel::startNewFlow()
{
    if (busy())
        return;
    // The pointer turns null if the provider is destroyed first; the flow then opens without a
    // reset.
    QPointer<VerticalOnboardingProvider> provider = AppScope::instance().verticalOnboarding();
    auto task = run(
        [provider](const Alive& alive) -> QCoro::Task<QString> {
            if (provider) {
                try {
                    auto reset = provider->reset();
                    co_await std::move(reset);
                } catch (const std::exception& e) {
                    // The flow still opens; it starts from what the device kept.
                    debugPrint(QStringLiteral("[Diagnostics] Resetting the vertical onboarding failed: ") +
                               QString::fromUtf8(e.what()));
                }
            }
            if (alive)
                ContextUtils::safeNavigate(alive, newFlowLocation);
            co_return {};
        },
        {});
}
