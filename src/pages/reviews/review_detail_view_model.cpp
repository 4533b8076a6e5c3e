/*
 * Runs the page of a single review: reads it, holds the reply being edited, and posts, regenerates
 * or skips the assistant's draft. A read ends in take(), which stores the review and fills the
 * field from the draft or from a reply kept for it. Kept replies live in KeptReviewReplies,
 * outside this object, so they outlast the page. The leave guard compares the field with the kept
 * reply to decide whether to ask before leaving. Posting and skipping drop the kept reply and
 * release the guard before they close the page.
 */
#include "pages/reviews/review_detail_view_model.h"

#include "pages/reviews/kept_review_replies.h"

#include "services/error_translator.h"
#include "services/external_link_opener.h"
#include "state/editor_leave_guard.h"
#include "theme/unsaved_edits.h"
#include "theme/logic/ui_logic.h"
#include "core/permission_utils.h"

#include <QUrl>
#include <algorithm>
#include <memory>

namespace {
const QString kTryAgain = QStringLiteral("Please try again.");

// The day is the one in the user's time zone: 23:30 UTC is already the next day at UTC+2. A
// missing time gives an empty text, which authorAndDate() relies on.
QString dayText(const std::optional<QDateTime>& when)
{
    return when ? when->toLocalTime().toString(QStringLiteral("d MMM yyyy")) : QString();
}

// A text of nothing but spaces counts as missing.
bool present(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }
}  // namespace

ReviewDetailViewModel::ReviewDetailViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // Busy and loading states feed what the page shows, such as pageTitle(), so both are passed on
    // as changed().
    connect(this, &AsyncViewModel::busyChanged, this, &ReviewDetailViewModel::changed);
    connect(this, &AsyncViewModel::loadingChanged, this, &ReviewDetailViewModel::changed);
    // Until start() the title then reads "Loading…" instead of "Review unavailable".
    setLoading(true);
    // Both the first load and the second read after regenerating go through this function.
    _read = [](QString provider, QString reviewId) {
        return ReviewsService::getReview(std::move(provider), std::move(reviewId));
    };
    _hasPermission = [](const QString& flag) { return PermissionUtils::hasPermission(flag); };
    // The first function tells whether there is anything to ask about, the second asks and settles
    // it. The guard is a child of this object, so the captured pointer holds for as long as the
    // guard exists.
    _leaveGuard = new EditorLeaveGuard([this] { return hasUnsavedChanges(); }, [this] { return settleDraft(); }, this);
    _leaveGuard->arm();
}

// Compared with the kept reply, not directly with the service's draft. With the draft "Thanks" and
// the kept reply "Thanks a lot", the field "Thanks a lot" is unchanged, while typing "Thanks"
// again counts as an edit. Spaces at either end do not count, and a user who may not edit is not
// asked.
bool ReviewDetailViewModel::hasUnsavedChanges() const
{
    if (!hasDraft() || !mayEdit())
        return false;
    return _draftText.trimmed() != keptReply().trimmed();
}

QString ReviewDetailViewModel::keptReply() const
{
    // Without a draft there is no key to look up. The key includes the draft's id, so a reply kept
    // for an earlier draft is not found for a newer one, and the service's text is used.
    if (!hasDraft())
        return {};
    return KeptReviewReplies::find({rowId(), _review->draft->pendingActionId}).value_or(_review->draft->draftReplyText);
}

// Takes the key from the draft now in _review, so it has to run before take() puts a new review
// there.
void ReviewDetailViewModel::forgetKeptReply()
{
    if (hasDraft())
        KeptReviewReplies::forget({rowId(), _review->draft->pendingActionId});
}

QCoro::Task<bool> ReviewDetailViewModel::settleDraft()
{
    // Save keeps the reply as typed for this review; only "Approve & post" publishes it.
    return settleUnsavedEdits(this, QStringLiteral("Do you want to save your changes before leaving?"),
                              [this]() -> QCoro::Task<bool> {
                                  // Checked again here, as the review could have been replaced
                                  // while the question was open. The text is kept untrimmed, just
                                  // as typed.
                                  if (hasDraft())
                                      KeptReviewReplies::keep({rowId(), _review->draft->pendingActionId}, _draftText);
                                  co_return true;
                              });
}

// The subject's name wins; the provider only serves as a fallback, compared in lower case, and an
// unknown one gives plain "Review".
QString ReviewDetailViewModel::titleFor(const Review& review)
{
    if (!review.subjectName.isEmpty())
        return review.subjectName;
    const QString p = review.provider.toLower();
    if (p == ReviewProvider::googleBusiness)
        return QStringLiteral("Google review");
    if (p == ReviewProvider::appStore)
        return QStringLiteral("App Store review");
    if (p == ReviewProvider::playStore)
        return QStringLiteral("Play Store review");
    return QStringLiteral("Review");
}

// Ratings up to 2 are critical, 3 is a warning, and 4 and above are a success; a rating of 0
// therefore reads as critical.
QString ReviewDetailViewModel::tone(int rating)
{
    if (rating <= 2)
        return QStringLiteral("critical");
    return rating == 3 ? QStringLiteral("warning") : QStringLiteral("success");
}

// The dot appears only between two known parts. With just one of them the line is the dash and
// that part, and with neither it is empty, without a lone dash.
QString ReviewDetailViewModel::authorAndDate(const Review& review)
{
    const QString author = review.authorName ? review.authorName->trimmed() : QString();
    const QString date = dayText(review.vendorCreatedAt);
    if (!author.isEmpty() && !date.isEmpty())
        return QStringLiteral("— ") + author + QStringLiteral(" · ") + date;
    if (!author.isEmpty() || !date.isEmpty())
        return QStringLiteral("— ") + (author.isEmpty() ? date : author);
    return {};
}

QString ReviewDetailViewModel::metaLine(const Review& review)
{
    QStringList parts{ReviewProvider::detailName(review.provider)};
    if (review.surface && !review.surface->isEmpty())
        parts << *review.surface;
    if (review.territory && !review.territory->isEmpty())
        parts << *review.territory;
    return parts.join(QStringLiteral(" · "));
}

QString ReviewDetailViewModel::pageTitle() const
{
    // Loading shows only while there is no review yet, so reading again keeps the title in place.
    if (loading() && !_review)
        return QStringLiteral("Loading…");
    return _review ? titleFor(*_review) : QStringLiteral("Review unavailable");
}

QVariantMap ReviewDetailViewModel::view() const
{
    if (!_review)
        return {};
    const Review& r = *_review;
    // Keeps both star counts from going below zero: 4 gives four filled and one empty, while an
    // unclamped 7 would ask for -2 empty stars.
    const int stars = std::clamp(r.rating, 0, 5);
    // A blank body is replaced by a fixed sentence below, and "bodyBlank" lets the page tell that
    // sentence from the reviewer's own words.
    const QString body = r.body.trimmed();
    // A draft comes first, even if a response exists; with a response and no draft nothing
    // follows, and with neither the hint is shown.
    const QString next = hasDraft() ? QStringLiteral("draft") : (r.responseText ? QString() : QStringLiteral("hint"));
    const bool hasLink = r.vendorUrl && !r.vendorUrl->isEmpty();
    return {
        {QStringLiteral("tone"), tone(r.rating)},
        {QStringLiteral("googleMark"), r.provider == ReviewProvider::googleBusiness},
        {QStringLiteral("starsFilled"), QString(stars, QChar(0x2605))},
        {QStringLiteral("starsEmpty"), QString(5 - stars, QChar(0x2606))},
        {QStringLiteral("ratingText"), QString::number(r.rating) + QStringLiteral("/5")},
        {QStringLiteral("meta"), metaLine(r)},
        {QStringLiteral("title"), present(r.title) ? *r.title : QString()},
        {QStringLiteral("authorLine"), authorAndDate(r)},
        {QStringLiteral("openLabel"), hasLink ? QStringLiteral("Open on ") + ReviewProvider::detailName(r.provider) : QString()},
        {QStringLiteral("body"), body.isEmpty() ? QStringLiteral("Star rating only — no review text.") : body},
        {QStringLiteral("bodyBlank"), body.isEmpty()},
        {QStringLiteral("replied"), r.hasVendorResponse()},
        {QStringLiteral("repliedDate"), dayText(r.vendorUpdatedAt)},
        {QStringLiteral("responseText"), r.responseText ? r.responseText->trimmed() : QString()},
        {QStringLiteral("next"), next}};
}

bool ReviewDetailViewModel::mayEdit() const { return _hasPermission(QStringLiteral("reviews_manage")); }

// Looks at the text alone; approveDraft() checks the draft and the permission separately.
bool ReviewDetailViewModel::canPost() const { return !_draftText.trimmed().isEmpty(); }

// Blank texts are left out instead of sent empty, and those given go in untrimmed. The draft reply
// is not part of the record.
QVariant ReviewDetailViewModel::snapshotRecord() const
{
    if (!_review)
        return {};
    const Review& r = *_review;
    QVariantMap out{{QStringLiteral("id"), r.reviewId},
                    {QStringLiteral("provider"), r.provider},
                    {QStringLiteral("subjectName"), r.subjectName},
                    {QStringLiteral("rating"), r.rating}};
    if (present(r.title))
        out.insert(QStringLiteral("title"), *r.title);
    if (!r.body.trimmed().isEmpty())
        out.insert(QStringLiteral("body"), r.body);
    if (present(r.responseText))
        out.insert(QStringLiteral("responseText"), *r.responseText);
    return out;
}

// Made from the requested ids and not from _review, so it is the same before and after the review
// arrives. It is both the row in the service calls and part of the key of a kept reply.
QString ReviewDetailViewModel::rowId() const { return _provider + QLatin1Char('/') + _reviewId; }

void ReviewDetailViewModel::take(std::optional<Review> review, bool withKept)
{
    // Stored first, since hasDraft() and keptReply() below read it. Without a review or a draft
    // the field ends up empty.
    _review = std::move(review);
    // The field holds the draft as the service has it, or the reply kept for that draft: edits
    // that differ from a new draft go.
    QString drafted;
    if (hasDraft())
        drafted = withKept ? keptReply() : _review->draft->draftReplyText;
    setDraftText(drafted);
    emit changed();
}

void ReviewDetailViewModel::start(const QString& provider, const QString& reviewId)
{
    _provider = provider;
    _reviewId = reviewId;
    loadReview();
}

// The same as start(), but the caller can wait for the read to end.
QCoro::Task<void> ReviewDetailViewModel::loadReviewFor(QString provider, QString reviewId)
{
    _provider = std::move(provider);
    _reviewId = std::move(reviewId);
    auto task = loadReview();
    co_await std::move(task);
}

// Shows a review already at hand without reading it. Pending loads are dropped first, so a late
// answer cannot replace it.
void ReviewDetailViewModel::preview(const Review& review)
{
    dropPendingLoads();
    _provider = review.provider;
    _reviewId = review.reviewId;
    setLoading(false);
    take(review, true);
}

QCoro::Task<void> ReviewDetailViewModel::loadReview()
{
    // Copied so that the request depends on neither this object nor a later change of its ids.
    const Read read = _read;
    const QString provider = _provider, reviewId = _reviewId;
    auto task = load(
        [read, provider, reviewId]() -> QCoro::Task<ReviewsService::ReviewRead> {
            auto t = read(provider, reviewId);
            ReviewsService::ReviewRead got = co_await std::move(t);
            // A failed read has to throw to count as a failure for load(). A read that worked but
            // found no review is no failure: it goes on to the handler below with an empty review.
            if (got.failed)
                throw std::runtime_error("review not read");
            co_return got;
        },
        [this](ReviewsService::ReviewRead got) {
            // Set before got.review is moved away and before take() emits changed(), so the page
            // sees the reason together with the missing review.
            _unavailable = got.review ? QString() : notFoundText;
            take(std::move(got.review), true);
        },
        loadFailedText);
    const bool ok = co_await std::move(task);
    if (!ok) {
        // The page shows its own unavailable view, never the kit's error block with a retry.
        _unavailable = loadFailedText;
        setError({});
        emit changed();
    }
}

// These three start the action and drop its yes-or-no answer; the coroutines below carry on by
// themselves.
void ReviewDetailViewModel::approve() { approveDraft(); }
void ReviewDetailViewModel::regenerate() { regenerateDraft(); }
void ReviewDetailViewModel::skip() { skipDraft(); }

// Answers false both when the action fails and when it is not tried for want of a draft,
// permission or text.
QCoro::Task<bool> ReviewDetailViewModel::approveDraft()
{
    if (!hasDraft() || !mayEdit() || !canPost())
        co_return false;
    // Copied now, so what is posted is the text at the moment of the call, even if the field
    // changes while the request runs.
    const QString id = _review->draft->pendingActionId, text = _draftText, row = rowId();
    // A reply the service refuses as it stands (longer than it takes) says why; trying again
    // would be refused again.
    auto task = act([id, text, row] { return ReviewsService::approveDraft(id, text, row); },
                    Outcome{.successTitle = QStringLiteral("Reply posted"),
                            .failTitle = QStringLiteral("Could not post the reply"),
                            .failText = kTryAgain,
                            .failTextOf = [](const std::exception& e) { return refusedInputText(e, kTryAgain); }},
                    [this] {
                        // Posted: nothing typed is left to lose, so leaving asks nothing.
                        forgetKeptReply();
                        // Needed before closing: with the kept reply forgotten, an edited text
                        // differs from the service's draft again and would count as unsaved.
                        _leaveGuard->release();
                        emit closePage();
                    });
    co_return co_await std::move(task);
}

QCoro::Task<bool> ReviewDetailViewModel::regenerateDraft()
{
    if (!hasDraft() || !mayEdit())
        co_return false;
    const QString id = _review->draft->pendingActionId, row = rowId(), provider = _provider, reviewId = _reviewId;
    const Read read = _read;
    // Carries the second read's review to the success handler; it stays empty if that read finds
    // none.
    auto fetched = std::make_shared<std::optional<Review>>();
    auto task = act(
        [id, row, provider, reviewId, read, fetched]() -> QCoro::Task<void> {
            auto regen = ReviewsService::regenerateDraft(id, row);
            co_await std::move(regen);
            auto again = read(provider, reviewId);
            ReviewsService::ReviewRead got = co_await std::move(again);
            // A failed second read fails the whole action, so the handler below does not run and
            // the old draft, the kept reply and the typed text stay on the page.
            if (got.failed)
                throw std::runtime_error("review not read again");
            *fetched = std::move(got.review);
        },
        Outcome{.failTitle = QStringLiteral("Could not regenerate"), .failText = kTryAgain},
        [this, fetched] {
            // A new draft: the reply kept for the old one goes with it.
            forgetKeptReply();
            // When the second read found no review, the current one stays and the field goes back
            // to its draft text. The kept reply is not used, as this is meant to show the draft
            // itself.
            take(*fetched ? std::move(*fetched) : _review, false);
        });
    co_return co_await std::move(task);
}

QCoro::Task<bool> ReviewDetailViewModel::skipDraft()
{
    if (!hasDraft() || !mayEdit())
        co_return false;
    const QString id = _review->draft->pendingActionId, row = rowId();
    auto task = act(
        [id, row] { return ReviewsService::skipDraft(id, row); },
        Outcome{.successTitle = QStringLiteral("Skipped"), .failTitle = QStringLiteral("Could not skip"), .failText = kTryAgain},
        [this] {
            // Skipped on purpose: the reply typed for it is meant to go.
            forgetKeptReply();
            // Released for the same reason as after posting: the typed text would otherwise hold
            // up the closing page with a question.
            _leaveGuard->release();
            emit closePage();
        });
    co_return co_await std::move(task);
}

void ReviewDetailViewModel::openVendor()
{
    // Checked from left to right, so the link is read only when there is one. Anything but a web
    // address opens nothing.
    if (!_review || !_review->vendorUrl || !UiRules::isWebUrl(*_review->vendorUrl))
        return;
    ExternalLinkOpener::current().open(QUrl(*_review->vendorUrl));
}
