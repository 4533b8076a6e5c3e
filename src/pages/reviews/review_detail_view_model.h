#pragma once
// One customer review at "/reviews/:provider/:reviewId": the review, the reply already published,
// and the assistant's reply draft, which an operator holding "reviews_manage" edits and then
// approves for posting, asks to be drafted again, or skips. A failed read is told apart from a
// review the service does not have. Approve and Skip end by leaving the page (to the list when
// there is nothing to go back to); Regenerate reads the review again and the field takes the new
// draft. Leaving with an edited reply asks first; its Save keeps the reply for the session
// (KeptReviewReplies), never posts it, and the field holds it when the review is opened again.
#include "core/qml_properties.h"
#include "models/review/review.h"
#include "services/reviews_service.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class EditorLeaveGuard;

class ReviewDetailViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    COMPUTED_PROPERTY(QString, pageTitle, changed)
    READ_PROPERTY(bool, found, changed, _review.has_value())
    READ_PROPERTY(QString, unavailableText, changed, _unavailable)
    COMPUTED_PROPERTY(QVariantMap, view, changed)
    VALUE_PROPERTY(QString, draftText, setDraftText, draftTextChanged, _draftText)
    COMPUTED_PROPERTY(bool, mayEdit, changed)
    // "Approve & post" is offered: the reply holds more than blanks (the service posts no empty
    // reply).
    COMPUTED_PROPERTY(bool, canPost, draftTextChanged)
    COMPUTED_PROPERTY(QVariant, snapshotRecord, changed)
    // The most characters of a reply the service posts: the field stops there.
    CONSTANT_PROPERTY(int, replyLimit, maxReplyChars)
public:
    static constexpr int maxReplyChars = 20000;
    static inline const QString notFoundText = QStringLiteral("Review not found.");
    static inline const QString loadFailedText = QStringLiteral("Couldn't load this review.");

    explicit ReviewDetailViewModel(QObject* parent = nullptr);

    using Read = std::function<QCoro::Task<ReviewsService::ReviewRead>(QString provider, QString reviewId)>;
    void setReadForTesting(Read read) { _read = std::move(read); }
    void setPermissionForTesting(std::function<bool(const QString&)> has) { _hasPermission = std::move(has); }

    // The reply differs from the one last kept (the reply kept on leaving, else the draft the
    // service holds), both trimmed as the service keeps a reply: blanks typed around it are no
    // edit to lose.
    Q_INVOKABLE bool hasUnsavedChanges() const;
    const std::optional<Review>& review() const { return _review; }

    Q_INVOKABLE void start(const QString& provider, const QString& reviewId);
    Q_INVOKABLE void approve();
    Q_INVOKABLE void regenerate();
    Q_INVOKABLE void skip();
    // "Open on …": only http and https addresses leave the app.
    Q_INVOKABLE void openVendor();

    QCoro::Task<void> loadReview();
    // start() as a task (tests await it).
    QCoro::Task<void> loadReviewFor(QString provider, QString reviewId);
    // Shows a review at hand without reading it (render checks, text tables).
    void preview(const Review& review);
    // Posts the reply as typed; the page then closes.
    QCoro::Task<bool> approveDraft();
    QCoro::Task<bool> regenerateDraft();
    QCoro::Task<bool> skipDraft();

    // The texts the page shows, as plain functions of a review (tested as tables).
    static QString titleFor(const Review& review);
    static QString tone(int rating);  // "critical" (2 or less), "warning" (3), "success"
    static QString authorAndDate(const Review& review);
    static QString metaLine(const Review& review);

signals:
    void changed();
    void draftTextChanged();
    // The decision landed: leave the page (to the list when the router cannot go back).
    void closePage();

private:
    // The field takes the review's draft, or the reply kept for it when `withKept`.
    void take(std::optional<Review> review, bool withKept);
    bool hasDraft() const { return _review && _review->hasDraft(); }
    QString rowId() const;
    // What leaving without an edit keeps: the reply kept for this draft, else the draft itself.
    QString keptReply() const;
    void forgetKeptReply();
    QCoro::Task<bool> settleDraft();

    Read _read;
    std::function<bool(const QString&)> _hasPermission;
    QString _provider;
    QString _reviewId;
    std::optional<Review> _review;
    QString _unavailable;
    QString _draftText;
    EditorLeaveGuard* _leaveGuard = nullptr;
};
