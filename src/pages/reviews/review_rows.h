#pragma once
// What a row of the reviews list shows, and the list's one-line summary: plain functions of a
// review, so that the page and its tests read the same texts.
#include "models/review/review.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>

namespace ReviewRows {
// Title, else subject name, else the provider's label, else "Review" (each trimmed, blank skipped).
QString title(const Review& review);
// White space folded to single spaces; over 80 characters cut to 80, trailing space dropped, "…".
QString excerpt(const QString& body);
// Author and relative time joined by " · "; "Never" without a date.
QString subtitle(const Review& review, const QDateTime& now);
// "neutral" (0 or less, and 3), "critical" (1, 2), "success" (4 and more).
QString ratingTone(int rating);
// The star tile's text: the rating clamped to 0..5 and "★", or "—" for 0.
QString ratingText(int rating);
// "/reviews/<provider>/<review id>", both parts encoded as path segments.
QString route(const Review& review);
// The row as the list view binds it.
QVariantMap row(const Review& review, const QDateTime& now);
// What the assistant is told of the review: "id", "provider", "rating", then "title" (not
// blank), "author" (when named), "subject" (not empty) and "state" ("replied", "new", "drafted").
QVariantMap snapshotItem(const Review& review);
// "No reviews to show.", "4 reviews", "12 reviews · 3 drafted, 9 replied".
QString summary(const QList<Review>& reviews);
}  // namespace ReviewRows
