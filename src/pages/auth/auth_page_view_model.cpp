/*
 * Gives the identity pages' view models their shared steps: choosing a home, navigating, retrying
 * the session fetch, running a yes-or-no call and wording errors. Calls go through the `api()`
 * table, and navigation quietly does nothing when no router exists.
 */
#include "pages/auth/auth_page_view_model.h"

#include "core/app_router.h"
#include "services/error_translator.h"
#include "utils/debug_print.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

namespace {
// A precise pause: a coarse timer may fire a little early, and the retries promise full pauses.
QCoro::Task<void> pause(int ms)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(ms);
    // The timer's own awaiter: awaiting its timeout signal binds a reference to the signal's
    // private tag, which Qt passes as a null pointer (undefined behaviour).
    co_await timer;
}
}  // namespace

double AuthPageViewModel::windowWidth() { return AppRouter::current() ? AppRouter::current()->windowWidth() : 1280; }

QString AuthPageViewModel::signedInHome()
{
    const QString home = AppRouter::homeRoute(windowWidth());
    return home == QLatin1String("/login") ? AppRouter::breakpointHome(windowWidth()) : home;
}

void AuthPageViewModel::navigate(const QString& location)
{
    if (auto* r = AppRouter::current())
        r->go(location);
}

// An empty answer and a thrown std::exception both use up an attempt, so three failures cost two
// pauses, 1000 ms besides the fetches. `logPrefix` is a reference held across suspensions: the
// caller must keep the string alive until the task finishes, as awaiting the call directly does.
QCoro::Task<bool> AuthPageViewModel::fetchSessionContextWithRetry(const QString& logPrefix)
{
    for (int attempt = 1; attempt <= 3; ++attempt) {
        try {
            if (co_await api().fetchSessionContext())
                co_return true;
            debugPrint(logPrefix + QStringLiteral(" Session context null on attempt ") + QString::number(attempt));
        } catch (const std::exception& e) {
            debugPrint(logPrefix + QStringLiteral(" Error fetching session context (attempt ") + QString::number(attempt) +
                       QStringLiteral("): ") + QString::fromUtf8(e.what()));
        }
        // Outside the try block because co_await is not allowed in a catch handler; the last
        // attempt returns without a pause.
        if (attempt < 3)
            co_await pause(500);
    }
    co_return false;
}

QCoro::Task<void> AuthPageViewModel::runAnswered(std::function<QCoro::Task<bool>()> call, QString refused,
                                                 std::function<void()> done)
{
    auto task = run(
        [call, refused, done](const Alive& alive) -> QCoro::Task<QString> {
            auto asking = call();
            const bool ok = co_await std::move(asking);
            // `done` may use the view model, so it must not run once that is gone.
            if (!alive)
                co_return {};
            if (!ok)
                co_return refused;
            done();
            co_return {};
        },
        errorOccurred);
    co_await std::move(task);
}

QString AuthPageViewModel::errorOccurred(const std::exception& e)
{
    if (isTooManyAttempts(e))
        return tooManyAttemptsText;
    return QStringLiteral("An error occurred: ") + QString::fromUtf8(e.what());
}

QString AuthPageViewModel::passwordProblem(const QString& password, const QString& confirmation)
{
    // The first broken rule wins: "abc" confirmed as "abd" reports the length, not the mismatch.
    // The length counts UTF-16 units, and nothing is trimmed.
    if (password.isEmpty())
        return QStringLiteral("Please enter a new password");
    if (password.size() < 8)
        return QStringLiteral("Password must be at least 8 characters");
    if (confirmation != password)
        return QStringLiteral("Passwords do not match");
    return {};
}
