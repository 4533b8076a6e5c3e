/*
 * Reads the onboarding summary into one optional value and computes the page's texts, step rows
 * and QR image from it on demand. Until a read is applied that value is empty, and so are the
 * texts and rows. start() and retry() both go through fetchSummary(), which stores the result,
 * emits `changed` and may plan one later read. Copying the link and going home are separate
 * actions that leave the summary as it is.
 */
#include "pages/onboarding/onboarding_summary_view_model.h"

#include "repositories/onboarding_repository.h"
#include "services/user_feedback.h"
#include "core/context_utils.h"
#include "core/role_based_navigation.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTimer>
#include <cmath>
#include <memory>
#include <stdexcept>

using namespace StepOnboarding;

// Skipped steps count as success: 6 completed and 2 skipped of 10 give 80. The guard keeps a
// summary without steps from dividing by zero.
double OnboardingSummaryViewModel::successRate(const OnboardingSummary& summary)
{
    if (summary.totalCount <= 0)
        return 0;
    return double(summary.completedCount + summary.skippedCount) / double(summary.totalCount) * 100.0;
}

// Both bounds are inclusive and the rate is not rounded first, unlike in the label: 39 of 49 steps
// is 79.59, which reads "80% success" with the tone "warning".
QString OnboardingSummaryViewModel::toneOf(double rate)
{
    if (rate >= 80)
        return QStringLiteral("success");
    if (rate >= 50)
        return QStringLiteral("warning");
    return QStringLiteral("error");
}

QString OnboardingSummaryViewModel::successRateLabel() const
{
    if (!_summary)
        return {};
    return QString::number(qint64(std::round(successRate(*_summary)))) + QStringLiteral("% success");
}

QString OnboardingSummaryViewModel::successTone() const { return _summary ? toneOf(successRate(*_summary)) : QString(); }

// Counts completed steps alone, so 6 completed and 2 skipped of 10 read "6/10 steps" beside "80%
// success".
QString OnboardingSummaryViewModel::stepsLabel() const
{
    if (!_summary)
        return {};
    return QString::number(_summary->completedCount) + QLatin1Char('/') + QString::number(_summary->totalCount) +
           QStringLiteral(" steps");
}

QString OnboardingSummaryViewModel::durationLabel() const
{
    const QString d = _summary ? _summary->formattedDuration() : QString();
    // An empty duration drops the "in " as well, so the view gets no dangling word.
    return d.isEmpty() ? QString() : QStringLiteral("in ") + d;
}

QVariantList OnboardingSummaryViewModel::steps() const
{
    QVariantList rows;
    if (!_summary)
        return rows;
    for (const auto& step : _summary->steps) {
        QString label;
        switch (step.status) {
        case OnboardingStepState::completed: label = QStringLiteral("Done"); break;
        case OnboardingStepState::failed: label = QStringLiteral("Failed"); break;
        case OnboardingStepState::skipped: label = QStringLiteral("Skipped"); break;
        default: label = QStringLiteral("Pending"); break;
        }
        // `state` carries the wire text of the status and `label` the words to show; a status
        // without a case of its own is labelled "Pending".
        rows << QVariantMap{{QStringLiteral("id"), step.stepId},
                            {QStringLiteral("title"), step.title},
                            {QStringLiteral("message"), step.message.value_or(QString())},
                            {QStringLiteral("state"), stepStateToWire(step.status)},
                            {QStringLiteral("label"), label}};
    }
    return rows;
}

QString OnboardingSummaryViewModel::supportLink() const
{
    return hasSupporterCard() ? _summary->supporterCard->supportLink : QString();
}

std::optional<QByteArray> OnboardingSummaryViewModel::qrBytes(const QString& dataUrl)
{
    // Base64 has no comma, so what follows the last one is the payload:
    // "data:image/png;base64,AAAA" gives "AAAA". Text without a comma is taken whole.
    const qsizetype comma = dataUrl.lastIndexOf(QLatin1Char(','));
    const QString encoded = comma >= 0 ? dataUrl.mid(comma + 1) : dataUrl;
    // By default Qt skips characters outside the alphabet and still returns bytes; the abort flag
    // turns them into a failure. Hence the trim first, as a stray line end would otherwise reject
    // good data.
    const auto decoded = QByteArray::fromBase64Encoding(encoded.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    // Text that only looks like Base64 yields bytes that are no picture: the placeholder then.
    if (QImage::fromData(decoded.decoded).isNull())
        return std::nullopt;
    return decoded.decoded;
}

// True as soon as the card carries a QR text. qrImage() can still be empty when that text does not
// decode to a picture.
bool OnboardingSummaryViewModel::hasQr() const { return hasSupporterCard() && _summary->supporterCard->qrCodeDataUrl; }

QString OnboardingSummaryViewModel::qrImage() const
{
    if (!hasQr())
        return {};
    const auto bytes = qrBytes(*_summary->supporterCard->qrCodeDataUrl);
    // The URL is built anew from the checked bytes, so bare Base64 gets the prefix the image needs
    // too.
    return bytes ? QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes->toBase64()) : QString();
}

QCoro::Task<void> OnboardingSummaryViewModel::fetchSummary(bool isRetry)
{
    auto fetch = []() -> QCoro::Task<OnboardingSummary> {
        OnboardingRepository repository;
        try {
            co_return co_await repository.getSummary();
        } catch (const std::exception& e) {
            // A request's failure reads as its message.
            const QString text = QString::fromUtf8(e.what());
            throw std::runtime_error((QStringLiteral("Failed to load summary: ") + text).toStdString());
        }
    };
    // Lives in this coroutine's frame and is set by `apply` through a reference, which holds
    // because the load is awaited below before the flag is read.
    bool again = false;
    auto apply = [this, isRetry, &again](OnboardingSummary summary) {
        _summary = std::move(summary);
        // A first read without a card asks for another; the delayed one passes isRetry as true and
        // cannot. retry() passes false, so a retry by the user may plan a delayed read of its own.
        again = !isRetry && !_summary->supporterCard;
        emit changed();
    };
    auto task = load(fetch, apply, LoadFailure::ownMessage(QStringLiteral("An unexpected error occurred")));
    const bool applied = co_await std::move(task);
    // A read that was not applied plans no further one.
    if (!applied)
        co_return;
    emit changed();
    // The card is made a moment after the onboarding ends: one more read, never a third. The
    // timer dies with the page.
    if (again)
        QTimer::singleShot(refetchDelay, this, [this] { fetchSummary(true); });
}

void OnboardingSummaryViewModel::copyLink()
{
    if (!hasSupporterCard())
        return;
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(supportLink());
    notifyUser(QStringLiteral("Link copied"));
}

void OnboardingSummaryViewModel::continueHome()
{
    // Shared by the call that writes the route and the handler that reads it, since both may run
    // after this method has returned and its locals are gone.
    auto route = std::make_shared<QString>();
    auto call = [route]() -> QCoro::Task<void> { *route = co_await RoleBasedNavigation::getHomeRoute(); };
    act(call, Outcome{}, [this, route] { ContextUtils::safeNavigate(this, *route); });
}
