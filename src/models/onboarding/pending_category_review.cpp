#include "models/onboarding/pending_category_review.h"

namespace {
std::optional<QString> reviewText(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f || !f->is_string())
        return std::nullopt;
    return Json::qstr(f->get_ref<const std::string&>());
}
}  // namespace

std::optional<PendingCategoryReview> PendingCategoryReview::fromJson(const ordered_json& j)
{
    const auto goalId = reviewText(j, "goalId");
    const auto category = reviewText(j, "category");
    if (!goalId || !category)
        return std::nullopt;
    PendingCategoryReview review;
    review.goalId = *goalId;
    review.category = category->toUpper();
    const QString name = reviewText(j, "goalName").value_or(QString()).trimmed();
    if (!name.isEmpty())
        review.goalName = name;
    if (const auto* confidence = Json::field(j, "confidence"); confidence && confidence->is_number())
        review.confidence = confidence->get<double>();
    review.reasoning = reviewText(j, "reasoning");
    return review;
}

QVariantMap PendingCategoryReview::toVariant() const
{
    QVariantMap map{{QStringLiteral("goalId"), goalId},
                    {QStringLiteral("goalName"), goalName},
                    {QStringLiteral("category"), category},
                    {QStringLiteral("confidence"), confidence}};
    if (reasoning)
        map.insert(QStringLiteral("reasoning"), *reasoning);
    return map;
}

std::optional<PendingCategoryReview> PendingCategoryReview::fromVariant(const QVariantMap& map)
{
    if (map.value(QStringLiteral("goalId")).toString().isEmpty())
        return std::nullopt;
    PendingCategoryReview review;
    review.goalId = map.value(QStringLiteral("goalId")).toString();
    review.goalName = map.value(QStringLiteral("goalName"), review.goalName).toString();
    review.category = map.value(QStringLiteral("category")).toString();
    review.confidence = map.value(QStringLiteral("confidence")).toDouble();
    if (map.contains(QStringLiteral("reasoning")))
        review.reasoning = map.value(QStringLiteral("reasoning")).toString();
    return review;
}

const QStringList& GoalCategories::all()
{
    static const QStringList categories = {QStringLiteral("GROWTH"), QStringLiteral("VIGILANCE"), QStringLiteral("RESPONSE"),
                                           QStringLiteral("REPORTING"), QStringLiteral("INTEL")};
    return categories;
}

QString GoalCategories::label(const QString& category)
{
    if (category == QLatin1String("GROWTH"))
        return QStringLiteral("Growth \u2014 publish, build, reach more people");
    if (category == QLatin1String("VIGILANCE"))
        return QStringLiteral("Vigilance \u2014 watch reviews, mentions, signals");
    if (category == QLatin1String("RESPONSE"))
        return QStringLiteral("Response \u2014 handle inbound DMs and email");
    if (category == QLatin1String("REPORTING"))
        return QStringLiteral("Reporting \u2014 periodic digests for a team");
    if (category == QLatin1String("INTEL"))
        return QStringLiteral("Intel \u2014 stay informed on a space");
    return category;
}
