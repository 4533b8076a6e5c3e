/*
 * Turns the chosen menu value into a move home or into an awaited repository call that ends in the
 * same move. The busy flag admits one completion at a time, and an unknown value does nothing.
 */
#include "theme/shell/onboarding_skip.h"

#include "core/app_router.h"
#include "state/app_scope.h"
#include "theme/elegant_toast.h"

#include <QPointer>

void OnboardingSkip::_goHome()
{
    if (auto* router = AppScope::instance().router())
        router->go(AppRouter::breakpointHome(router->windowWidth()));
}

void OnboardingSkip::choose(const QString& value)
{
    if (value == QLatin1String("skip_now"))
        _goHome();
    else if (value == QLatin1String("dont_show"))
        _complete(QStringLiteral("user_skipped"));
    else if (value == QLatin1String("finished"))
        _complete(QStringLiteral("user_already_done"));
}

QCoro::Task<void> OnboardingSkip::_complete(QString reason)
{
    if (_busy)
        co_return;
    _busy = true;
    emit busyChanged();
    // The page may be destroyed while the call is awaited, so this guard is checked before the
    // first member is touched afterwards.
    QPointer<OnboardingSkip> self(this);
    bool ok = true;
    try {
        co_await _repository.completeOnboarding(reason);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!self)
        co_return;
    if (ok) {
        _goHome();  // busy stays set: the page is leaving
        co_return;
    }
    _busy = false;
    emit busyChanged();
    showToast(QStringLiteral("Could not update onboarding. Please try again."), {}, ToastVariant::error);
}
