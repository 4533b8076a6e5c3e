#pragma once
// The onboarding's closing page: the summary (the success rate with its tone, the steps with
// their final states, the total time) and the supporter card with its QR code and link. Without a
// supporter card the summary is read once more 4 s later; a failure of that second read keeps
// what is shown.
#include "core/qml_properties.h"
#include "models/onboarding/onboarding_summary.h"
#include "view_models/async_view_model.h"

#include <QString>
#include <QVariantList>
#include <optional>

class OnboardingSummaryViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(bool, hasSummary, changed, _summary.has_value())
    COMPUTED_PROPERTY(QString, successRateLabel, changed)
    // "success", "warning", "error" or "neutral".
    COMPUTED_PROPERTY(QString, successTone, changed)
    COMPUTED_PROPERTY(QString, stepsLabel, changed)
    COMPUTED_PROPERTY(QString, durationLabel, changed)
    COMPUTED_PROPERTY(QVariantList, steps, changed)
    READ_PROPERTY(bool, hasSupporterCard, changed, _summary && _summary->supporterCard)
    COMPUTED_PROPERTY(QString, supportLink, changed)
    COMPUTED_PROPERTY(bool, hasQr, changed)
    // The QR as a data URL the image reads; empty when its Base64 does not decode.
    COMPUTED_PROPERTY(QString, qrImage, changed)
public:
    explicit OnboardingSummaryViewModel(QObject* parent = nullptr) : AsyncViewModel(parent) {}

    Q_INVOKABLE void start() { fetchSummary(false); }
    Q_INVOKABLE void retry() { fetchSummary(false); }
    Q_INVOKABLE void copyLink();
    Q_INVOKABLE void continueHome();

    QCoro::Task<void> fetchSummary(bool isRetry);

    // The rate in percent ((completed + skipped) / total), 0 without steps.
    static double successRate(const StepOnboarding::OnboardingSummary& summary);
    static QString toneOf(double rate);
    // The PNG bytes of a QR data URL (or of bare Base64); none when it does not decode.
    static std::optional<QByteArray> qrBytes(const QString& dataUrl);
    static inline const int refetchDelayMs = 4000;
    // Tests shorten the wait before the second read.
    int refetchDelay = refetchDelayMs;

signals:
    void changed();

private:
    std::optional<StepOnboarding::OnboardingSummary> _summary;
};
