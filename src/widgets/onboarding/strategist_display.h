#pragma once
// The strategist's cards outside the transcript are drawn from display values: what a card shows
// and which callbacks its buttons call. The renderer picks the ratification card or the question
// card by the display's kind (a map with "kind" "ratification" or "question" at the QML boundary).
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

struct RatificationAccount {
    QString platform;
    QString handle;
};
struct RatificationAccountGroup {
    QString label;
    QList<RatificationAccount> accounts;
};

struct StrategyRatificationDisplay {
    QString title;
    QString subtitle;
    QList<RatificationAccountGroup> accountGroups;
    QString cadenceProse;
    QStringList actions;
    QString why;
    QString lockInLabel = QStringLiteral("Lock it in");
    QString tweakLabel = QStringLiteral("Tweak something");
    QVariantMap toVariant() const;
};

struct QuestionCardDisplay {
    QString question;
    QStringList options;
    int recommendedIndex = 0;
    QString reasoning;
    QString reasoningSource;
    std::optional<QString> progressLabel;
    QString subtitle;
    bool busy = false;
    QVariantMap toVariant() const;
};

namespace StrategistAdapters {
struct Conflict {
    QString reason;
    QString strategyId;
};
// The sentence on how often the assistant checks, for m >= 1 minutes.
QString humanizeCadenceMinutes(qint64 minutes);
StrategyRatificationDisplay
onboardingProposalToRatification(const QString& name, const QString& narrative, const std::optional<QString>& overlapAdvisory,
                                 const QList<Conflict>& conflicts, std::optional<qint64> aggregationWindowMinutes,
                                 const std::optional<QStringList>& actions, const std::optional<QStringList>& accounts);
}  // namespace StrategistAdapters
