/*
 * Builds the values the strategist's cards show and flattens them into maps for QML. A proposal
 * goes through onboardingProposalToRatification, which takes its cadence sentence from
 * humanizeCadenceMinutes, and the display it returns becomes a map in toVariant.
 * QuestionCardDisplay has only that last step here. Nothing is kept between calls: each result
 * depends only on the arguments or the display's own fields.
 */
#include "widgets/onboarding/strategist_display.h"

#include <QVariantList>
#include <cmath>

namespace {
// Whole number nearest to a / b, halves away from zero (a, b > 0).
qint64 roundedRatio(qint64 a, qint64 b) { return qint64(std::llround(double(a) / double(b))); }
}  // namespace

QVariantMap StrategyRatificationDisplay::toVariant() const
{
    QVariantList groups;
    for (const auto& g : accountGroups) {
        QVariantList accounts;
        for (const auto& a : g.accounts)
            accounts << QVariantMap{{QStringLiteral("platform"), a.platform}, {QStringLiteral("handle"), a.handle}};
        groups << QVariantMap{{QStringLiteral("label"), g.label}, {QStringLiteral("accounts"), accounts}};
    }
    return {{QStringLiteral("kind"), QStringLiteral("ratification")},
            {QStringLiteral("title"), title},
            {QStringLiteral("subtitle"), subtitle},
            {QStringLiteral("accountGroups"), groups},
            {QStringLiteral("cadenceProse"), cadenceProse},
            {QStringLiteral("actions"), actions},
            {QStringLiteral("why"), why},
            {QStringLiteral("lockInLabel"), lockInLabel},
            {QStringLiteral("tweakLabel"), tweakLabel}};
}

// A missing progressLabel goes out as an empty string, so the key is present either way and the
// reader of the map cannot tell missing from empty.
QVariantMap QuestionCardDisplay::toVariant() const
{
    return {{QStringLiteral("kind"), QStringLiteral("question")},
            {QStringLiteral("question"), question},
            {QStringLiteral("options"), options},
            {QStringLiteral("recommendedIndex"), recommendedIndex},
            {QStringLiteral("reasoning"), reasoning},
            {QStringLiteral("reasoningSource"), reasoningSource},
            {QStringLiteral("progressLabel"), progressLabel.value_or(QString())},
            {QStringLiteral("subtitle"), subtitle},
            {QStringLiteral("busy"), busy}};
}

QString StrategistAdapters::humanizeCadenceMinutes(qint64 m)
{
    if (m <= 1)
        return QStringLiteral("I'll check in nearly real-time.");
    // Minutes run up to 90 so that the hours below start at 2: 91 / 60 rounds to 2, and "every 1
    // hours" cannot occur.
    if (m <= 90)
        return QStringLiteral("I'll check in every %1 minutes.").arg(m);
    if (m < 1440)
        return QStringLiteral("I'll check in every %1 hours.").arg(roundedRatio(m, 60));
    // Rounding can reach the next unit's size: 10079 minutes reads as 7 days, while 10080 reads as
    // weekly.
    if (m < 10080) {
        const qint64 n = roundedRatio(m, 1440);
        // One day covers 1440 to 2159 minutes; 2160 is exactly 1.5 days and rounds up to 2.
        return n == 1 ? QStringLiteral("I'll check in once a day.") : QStringLiteral("I'll check in every %1 days.").arg(n);
    }
    const qint64 n = roundedRatio(m, 10080);
    return n == 1 ? QStringLiteral("I'll check in weekly.") : QStringLiteral("I'll check in every %1 weeks.").arg(n);
}

StrategyRatificationDisplay StrategistAdapters::onboardingProposalToRatification(const QString& name, const QString& narrative,
                                                                                 const std::optional<QString>& overlapAdvisory,
                                                                                 const QList<Conflict>& conflicts,
                                                                                 std::optional<qint64> aggregationWindowMinutes,
                                                                                 const std::optional<QStringList>& actions,
                                                                                 const std::optional<QStringList>& accounts)
{
    // The overlap advisory comes first, then the conflicts in their given order; blank texts are
    // skipped so that they leave no empty paragraph.
    QStringList notes;
    if (overlapAdvisory && !overlapAdvisory->trimmed().isEmpty())
        notes << overlapAdvisory->trimmed();
    for (const auto& c : conflicts)
        if (!c.reason.trimmed().isEmpty())
            notes << QStringLiteral("Heads-up: ") + c.reason.trimmed();
    StrategyRatificationDisplay d;
    // A missing or empty list adds no group, so no label stands without accounts under it.
    if (accounts && !accounts->isEmpty()) {
        RatificationAccountGroup group{QStringLiteral("WHAT I'LL WATCH"), {}};
        for (const auto& a : *accounts)
            group.accounts << RatificationAccount{QStringLiteral("keyword"), a};
        d.accountGroups << group;
    }
    if (actions)
        d.actions = *actions;
    // The value is tested for presence before it is read; a missing, zero or negative window gets
    // the fallback sentence.
    d.cadenceProse = aggregationWindowMinutes && *aggregationWindowMinutes >= 1
                         ? humanizeCadenceMinutes(*aggregationWindowMinutes)
                         : QStringLiteral(
                               "I'll set the cadence once we lock this in. You can always retune it from the Strategy page.");
    // Notes replace the narrative here instead of joining it; the narrative still shows as the
    // subtitle, and without notes it fills both places.
    d.why = notes.isEmpty() ? narrative : notes.join(QStringLiteral("\n\n"));
    d.title = name.isEmpty() ? QStringLiteral("Here's the plan I'd run for you.") : name;
    d.subtitle = narrative;
    return d;
}
