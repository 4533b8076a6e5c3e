#include "pages/onboarding_v2/onboarding_complete_view_model.h"

#include "core/app_router.h"
#include "utils/app_clock.h"

#include <QLocale>

void OnboardingCompleteViewModel::setCompletion(const QVariant& extra)
{
    _extra = extra;
    if (extra.metaType() == QMetaType::fromType<WalkerCompletion>())
        _summary = extra.value<WalkerCompletion>();
    else
        _summary.reset();
    emit changed();
}

QString OnboardingCompleteViewModel::heroLine() const { return heroLineFor(_summary, AppClock::now()); }

QString OnboardingCompleteViewModel::briefingTime(const QDateTime& at, const QDateTime& now)
{
    const QDateTime local = at.toLocalTime();
    const qint64 days = now.toLocalTime().date().daysTo(local.date());
    QString day;
    if (days == 0)
        day = QStringLiteral("today");
    else if (days == 1)
        day = QStringLiteral("tomorrow");
    else
        day = QLocale(QLocale::English).dayName(local.date().dayOfWeek());
    const int hour = local.time().hour();
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return day + QStringLiteral(" at ") + QString::number(hour12) + QLatin1Char(':') +
           QStringLiteral("%1").arg(local.time().minute(), 2, 10, QLatin1Char('0')) +
           (hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QString OnboardingCompleteViewModel::heroLineFor(const std::optional<WalkerCompletion>& summary, const QDateTime& now)
{
    if (!summary)
        return QStringLiteral(
            "Here's what we'll be doing for you. Numbers will firm up as the engine finishes setting things up.");
    if (summary->firstBriefingAt)
        if (const auto at = Json::parseDateTime(*summary->firstBriefingAt))
            return QStringLiteral("Your first morning report is set for ") + briefingTime(*at, now) + QLatin1Char('.');
    if (summary->streamsCount > 0 || summary->connectionsCount > 0)
        return QStringLiteral("First signals usually land within a day.");
    return QStringLiteral("I'll get to work as soon as you connect an account.");
}

namespace {
// The service names the modules it switched on by their ids ("press_coverage", "voice"); the
// caption shows them as words ("Press coverage", "Voice"). A name already in words stays.
QString moduleName(const QString& id)
{
    if (id.contains(QLatin1Char(' ')) || id != id.toLower())
        return id;
    QString words = id;
    words.replace(QLatin1Char('_'), QLatin1Char(' ')).replace(QLatin1Char('-'), QLatin1Char(' '));
    words = words.simplified();
    if (!words.isEmpty())
        words[0] = words[0].toUpper();
    return words;
}
}  // namespace

QVariantList OnboardingCompleteViewModel::rows() const
{
    const auto row = [](qint64 count, const QString& title, const QString& detail) {
        return QVariantMap{
            {QStringLiteral("count"), count}, {QStringLiteral("title"), title}, {QStringLiteral("detail"), detail}};
    };
    const WalkerCompletion s = _summary.value_or(WalkerCompletion{});
    const QString modules = s.modulesActivated.isEmpty()
                                ? QStringLiteral(
                                      "We'll pull these together as the engine settles. You can add more anytime from settings.")
                                : [&s] {
                                      QStringList names;
                                      for (const QString& id : s.modulesActivated)
                                          names << moduleName(id);
                                      return names.join(QStringLiteral(" \u00B7 "));
                                  }();
    return {row(s.modulesActivated.size(), QStringLiteral("Ways we're working for you"), modules),
            row(s.mandatesCount, QStringLiteral("Calls we'll make on your behalf"),
                QStringLiteral("Judgement calls we'll make so you don't have to think about them")),
            row(s.subjectsCount, QStringLiteral("What we're watching for you"),
                QStringLiteral("People, organisations, places, and topics on your radar")),
            row(s.streamsCount, QStringLiteral("Signals streaming in"),
                QStringLiteral("Sources we listen to around the clock so nothing slips past")),
            row(s.connectionsCount, QStringLiteral("Accounts feeding the engine"),
                QStringLiteral("Accounts we'll post from, reply on, and read signal out of"))};
}

void OnboardingCompleteViewModel::openDashboard()
{
    if (auto* router = AppRouter::current())
        router->go(QStringLiteral("/dashboard"));
}
