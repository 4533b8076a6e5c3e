#pragma once
// A goal whose inferred category the service wants the owner to confirm, from a commit reply's
// "categoryInferences", and the goal categories the review offers, in their fixed order.
#include "models/json_reader.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

struct PendingCategoryReview {
    QString goalId;
    QString goalName = QStringLiteral("this Goal");  // trimmed; the default for an empty name too
    QString category;                                // upper-cased
    double confidence = 0;
    std::optional<QString> reasoning;

    // None without a string "goalId" or "category" (an entry of another shape yields no review).
    static std::optional<PendingCategoryReview> fromJson(const ordered_json& j);
    QVariantMap toVariant() const;
    static std::optional<PendingCategoryReview> fromVariant(const QVariantMap& map);
};

namespace GoalCategories {
// "GROWTH", "VIGILANCE", "RESPONSE", "REPORTING", "INTEL".
const QStringList& all();
// The option's label; a category outside the table is its own text.
QString label(const QString& category);
}  // namespace GoalCategories
