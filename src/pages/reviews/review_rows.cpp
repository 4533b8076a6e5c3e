/*
 * Turns a review into the texts and the map that a list row binds. The pieces meet in `row`, which
 * calls the text, tone and route functions and stores `snapshotItem` under "context", so one map
 * serves both the display and the assistant. Nothing is kept between calls, and the current time
 * comes in as an argument instead of being read here.
 */
#include "pages/reviews/review_rows.h"

#include "services/reviews_service.h"
#include "utils/format_utils.h"

#include <QRegularExpression>
#include <algorithm>

namespace ReviewRows {

QString title(const Review& review)
{
    if (review.title && !review.title->trimmed().isEmpty())
        return review.title->trimmed();
    if (!review.subjectName.trimmed().isEmpty())
        return review.subjectName.trimmed();
    const QString label = ReviewProvider::listLabel(review.provider);
    return label.isEmpty() ? QStringLiteral("Review") : label;
}

QString excerpt(const QString& body)
{
    // Folding comes before the length test, so runs of spaces and line breaks don't use up the 80
    // characters.
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QString text = QString(body).replace(space, QStringLiteral(" ")).trimmed();
    if (text.size() <= 80)
        return text;
    // The cut can fall right after a word; dropping the space there keeps "…" against the last
    // letter. The result holds at most 81 characters.
    QString cut = text.left(80);
    while (!cut.isEmpty() && cut.back().isSpace())
        cut.chop(1);
    return cut + QStringLiteral("…");
}

QString subtitle(const Review& review, const QDateTime& now)
{
    // The update time goes before the creation time, so an edited review shows when it was edited.
    const auto when = review.vendorUpdatedAt ? review.vendorUpdatedAt : review.vendorCreatedAt;
    const QString time = formatRelativeTime(when, now);
    const QString author = review.authorName.value_or(QString()).trimmed();
    return author.isEmpty() ? time : author + QStringLiteral(" · ") + time;
}

QString ratingTone(int rating)
{
    // 0 and below must be caught here, or they would pass the `<= 2` test and show as critical
    // although they carry no stars.
    if (rating <= 0 || rating == 3)
        return QStringLiteral("neutral");
    return rating <= 2 ? QStringLiteral("critical") : QStringLiteral("success");
}

QString ratingText(int rating)
{
    // Out of range ratings still give a text: 7 shows as "5★" and -1 as "—".
    const int stars = std::clamp(rating, 0, 5);
    return stars == 0 ? QStringLiteral("—") : QString::number(stars) + QStringLiteral("★");
}

QString route(const Review& review)
{
    // The provider is encoded too: a value from the service never shapes the path unencoded.
    return ReviewsService::reviewPath(review.provider, review.reviewId);
}

QVariantMap row(const Review& review, const QDateTime& now)
{
    // Both stay empty for a review with neither a draft nor a reply. A draft is tested first, so
    // it decides the chip when both are there.
    QString chip, chipTone;
    if (review.draft) {
        chip = QStringLiteral("Reply drafted");
        chipTone = QStringLiteral("info");
    } else if (review.hasVendorResponse()) {
        chip = QStringLiteral("Replied");
        chipTone = QStringLiteral("success");
    }
    // The row id joins provider and review id, so the same review id at two providers gives two
    // different rows.
    return {{QStringLiteral("id"), review.provider + QLatin1Char('/') + review.reviewId},
            {QStringLiteral("reviewId"), review.reviewId},
            {QStringLiteral("provider"), review.provider},
            {QStringLiteral("title"), title(review)},
            {QStringLiteral("excerpt"), excerpt(review.body)},
            {QStringLiteral("subtitle"), subtitle(review, now)},
            {QStringLiteral("ratingText"), ratingText(review.rating)},
            {QStringLiteral("ratingTone"), ratingTone(review.rating)},
            {QStringLiteral("googleMark"), review.provider == ReviewProvider::googleBusiness},
            {QStringLiteral("chip"), chip},
            {QStringLiteral("chipTone"), chipTone},
            {QStringLiteral("state"), review.state()},
            {QStringLiteral("route"), route(review)},
            {QStringLiteral("context"), snapshotItem(review)}};
}

QVariantMap snapshotItem(const Review& review)
{
    QVariantMap item{{QStringLiteral("id"), review.reviewId},
                     {QStringLiteral("provider"), review.provider},
                     {QStringLiteral("rating"), review.rating},
                     {QStringLiteral("state"), review.state()}};
    // Trimming only decides whether the title counts as blank; the title itself is stored as it
    // came.
    if (review.title && !review.title->trimmed().isEmpty())
        item.insert(QStringLiteral("title"), *review.title);
    if (review.authorName)
        item.insert(QStringLiteral("author"), *review.authorName);
    if (!review.subjectName.isEmpty())
        item.insert(QStringLiteral("subject"), review.subjectName);
    return item;
}

QString summary(const QList<Review>& reviews)
{
    if (reviews.isEmpty())
        return QStringLiteral("No reviews to show.");
    int drafted = 0, replied = 0;
    // Each review counts at most once, and one with neither a reply nor a draft only in the total.
    for (const auto& r : reviews) {
        if (r.hasVendorResponse())
            ++replied;
        else if (r.draft)
            ++drafted;
    }
    QString out = QString::number(reviews.size()) + QStringLiteral(" reviews");
    QStringList parts;
    // Both counts appear as soon as one is above zero: five reviews with two replies read "5
    // reviews · 0 drafted, 2 replied".
    if (drafted > 0 || replied > 0)
        parts << QString::number(drafted) + QStringLiteral(" drafted") << QString::number(replied) + QStringLiteral(" replied");
    if (!parts.isEmpty())
        out += QStringLiteral(" · ") + parts.join(QStringLiteral(", "));
    return out;
}

}  // namespace ReviewRows
