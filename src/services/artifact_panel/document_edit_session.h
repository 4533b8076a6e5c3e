#pragma once
// The write lease of one open backend document: taken when the document opens, renewed before
// it runs out, given back when the document closes. Each session owns its timers, so a late
// answer or a failing renewal of one document never touches another's.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

class DocumentEditSession : public QObject {
    Q_OBJECT
public:
    struct Timing {
        int renewMs = 3000 * 1000;  // 50 minutes
        int retryMs = 120 * 1000;   // after a failed renewal
        // A renewal is due no later than this share of the time the lease has left.
        double renewShareOfRemaining = 0.8;
    };
    DocumentEditSession(QString backendArtifactId, std::optional<QString> contentHash, Timing timing, QObject* parent = nullptr);
    DocumentEditSession(QString backendArtifactId, std::optional<QString> contentHash, QObject* parent = nullptr)
        : DocumentEditSession(std::move(backendArtifactId), std::move(contentHash), Timing{}, parent)
    {}
    // Ends the session: gives a held lease back (not awaited).
    ~DocumentEditSession() override;
    // Lease requests still on the wire, including those of sessions that have ended.
    static int leaseRequestsInFlight();

    const QString& backendArtifactId() const { return _backendArtifactId; }
    const std::optional<QString>& contentHash() const { return _contentHash; }
    void setContentHash(std::optional<QString> hash) { _contentHash = std::move(hash); }
    const std::optional<QString>& leaseToken() const { return _leaseToken; }
    const std::optional<QString>& lockedMessage() const { return _lockedMessage; }
    const std::optional<QDateTime>& expiresAt() const { return _expiresAt; }
    bool leaseSettled() const { return _leaseSettled; }
    // Saving in place is possible: a lease is held and nobody else holds it.
    bool canSaveInPlace() const { return _leaseToken.has_value() && !_lockedMessage; }
    bool isRenewalScheduled() const { return _renewTimer.isActive(); }
    bool isRetryScheduled() const { return _retryTimer.isActive(); }

    // Asks for the lease without waiting for it.
    void start();
    // Gives a held lease back at once (not when the session is destroyed), while the request can
    // still carry the user's token; the session then holds none.
    void giveBackNow();

signals:
    // The lease settled, was lost to another editor, or ran out.
    void changed();

private:
    void acquire(bool renewal);
    void scheduleRenewal();
    void onLeaseExpired();

    QString _backendArtifactId;
    std::optional<QString> _contentHash;
    std::optional<QString> _leaseToken;
    std::optional<QString> _lockedMessage;
    std::optional<QDateTime> _expiresAt;
    bool _leaseSettled = false;
    Timing _timing;
    QTimer _renewTimer;
    QTimer _retryTimer;
    QTimer _expiryTimer;
};
