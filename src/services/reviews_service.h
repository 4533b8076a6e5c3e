#pragma once
// The two reads of customer reviews: a page of the list (filtered by state, provider, rating and
// operated subject, paged by an opaque cursor) and one review. Both answers come bare, without
// the envelope. Neither throws: a failed read is told apart from an empty page or a review that
// does not exist, so a page can offer a retry instead of showing nothing.
#include "models/review/review.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <optional>

namespace EntityKind {
// A review whose reply was decided (approved, skipped or redrafted); the id is the list row's
// "<provider>/<reviewId>".
inline const QString review = QStringLiteral("review");
}  // namespace EntityKind

namespace ReviewsService {

struct ListQuery {
    QString state;  // "drafted", "replied", "new" or "all"
    std::optional<QString> provider;
    std::optional<int> rating;
    std::optional<QString> subjectId;
    std::optional<QString> cursor;
};

struct ReviewList {
    QList<Review> items;
    std::optional<QString> nextCursor;  // the only sign that more pages exist
    int totalApprox = 0;
};

// "state", "limit" = 20, then "provider", "rating", "subjectId", "cursor" when given (empty texts
// are left out).
QList<QPair<QString, QString>> listParameters(const ListQuery& query);
// The list of a good answer; throws when a review in it cannot be read (the page is then failed
// whole, never partial).
ReviewList readList(const ordered_json& body);
// GET "/reviews": nullopt when the read failed.
QCoro::Task<std::optional<ReviewList>> listReviews(ListQuery query);

// "/reviews/<provider>/<reviewId>", each part encoded as one path segment.
QString reviewPath(const QString& provider, const QString& reviewId);
struct ReviewRead {
    std::optional<Review> review;  // none with `failed` false: the service has no such review
    bool failed = false;           // the read failed (transport, or a status other than 404)
};
QCoro::Task<ReviewRead> getReview(QString provider, QString reviewId);

// The three decisions on a review's reply draft, sent to the draft's pending action. Each throws
// the HTTP client's failure and asks the client not to toast it: the page says what failed. A
// success announces the review as changed, so an open list shows it anew.
// POST "/pending-actions/<id>/approve" {"draftText": text as typed, untrimmed}.
QCoro::Task<void> approveDraft(QString pendingActionId, QString draftText, QString rowId);
// POST "/pending-actions/<id>/regenerate-draft" {}.
QCoro::Task<void> regenerateDraft(QString pendingActionId, QString rowId);
// POST "/pending-actions/<id>/reject" {"rejectionReason": "operator_skip"}.
QCoro::Task<void> skipDraft(QString pendingActionId, QString rowId);

}  // namespace ReviewsService
