#pragma once
// The onboarding's closing page: the summary (the success rate with its tone, the steps with
// their final states, the total time) and the supporter card with its QR code and link. Without a
// supporter card the summary is read once more 4 s later; a failure of that second read keeps
// what is shown.
#include "models/onboarding/onboarding_summary.h"
#include "view_models/async_view_model.h"

#include <QString>
#include <QVariantList>
#include <optional>

class OnboardingSummaryViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY changed)
    Q_PROPERTY(QString successRateLabel READ successRateLabel NOTIFY changed)
    // "success", "warning", "error" or "neutral".
    Q_PROPERTY(QString successTone READ successTone NOTIFY changed)
    Q_PROPERTY(QString stepsLabel READ stepsLabel NOTIFY changed)
    Q_PROPERTY(QString durationLabel READ durationLabel NOTIFY changed)
    Q_PROPERTY(QVariantList steps READ steps NOTIFY changed)
    Q_PROPERTY(bool hasSupporterCard READ hasSupporterCard NOTIFY changed)
    Q_PROPERTY(QString supportLink READ supportLink NOTIFY changed)
    Q_PROPERTY(bool hasQr READ hasQr NOTIFY changed)
    // The QR as a data URL the image reads; empty when its Base64 does not decode.
    Q_PROPERTY(QString qrImage READ qrImage NOTIFY changed)
public:
    explicit OnboardingSummaryViewModel(QObject* parent = nullptr) : AsyncViewModel(parent) {}

    bool hasSummary() const { return _summary.has_value(); }
    QString successRateLabel() const;
    QString successTone() const;
    QString stepsLabel() const;
    QString durationLabel() const;
    QVariantList steps() const;
    bool hasSupporterCard() const { return _summary && _summary->supporterCard; }
    QString supportLink() const;
    bool hasQr() const;
    QString qrImage() const;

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
