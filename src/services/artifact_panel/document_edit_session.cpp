#include "services/artifact_panel/document_edit_session.h"

#include "services/artifact_panel/artifact_io.h"
#include "utils/debug_print.h"
#include "utils/app_clock.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <utility>

namespace {
// Lease requests (acquires, renewals and releases) still on the wire, including those of
// sessions already gone.
int leaseRequestsOnTheirWay = 0;

// Gives a lease back in the background; nothing waits for it and it never fails.
QCoro::Task<void> releaseDetached(QString id, QString token)
{
    ++leaseRequestsOnTheirWay;
    auto task = ArtifactIO::releaseWriteLease(std::move(id), std::move(token));
    co_await std::move(task);
    --leaseRequestsOnTheirWay;
}

QCoro::Task<void> runAcquire(QPointer<DocumentEditSession> session, QString id, bool renewal,
                             std::function<void(DocumentEditSession*, std::optional<WriteLease>, std::optional<QString> locked,
                                                std::optional<QString> failure)>
                                 done)
{
    std::optional<WriteLease> lease;
    std::optional<QString> locked;
    std::optional<QString> failure;
    ++leaseRequestsOnTheirWay;
    try {
        auto task = ArtifactIO::acquireWriteLease(id);
        lease = co_await std::move(task);
    } catch (const WriteLeaseLockedException& e) {
        locked = e.message;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    --leaseRequestsOnTheirWay;
    if (!session) {
        if (failure)
            debugPrint(QStringLiteral("[ArtifactPanel] write-lease %1 failed: ")
                           .arg(renewal ? QStringLiteral("renewal") : QStringLiteral("acquire")) +
                       *failure);
        // The document was closed while the lease was on its way: give it straight back.
        if (lease) {
            auto release = releaseDetached(id, lease->leaseToken);
            co_await std::move(release);
        }
        co_return;
    }
    done(session.data(), std::move(lease), std::move(locked), std::move(failure));
}
}  // namespace

DocumentEditSession::DocumentEditSession(QString backendArtifactId, std::optional<QString> contentHash, Timing timing,
                                         QObject* parent)
    : QObject(parent), _backendArtifactId(std::move(backendArtifactId)), _contentHash(std::move(contentHash)), _timing(timing)
{
    _renewTimer.setSingleShot(true);
    _retryTimer.setSingleShot(true);
    _expiryTimer.setSingleShot(true);
    connect(&_renewTimer, &QTimer::timeout, this, [this] { acquire(true); });
    connect(&_retryTimer, &QTimer::timeout, this, [this] { acquire(true); });
    connect(&_expiryTimer, &QTimer::timeout, this, &DocumentEditSession::onLeaseExpired);
}

int DocumentEditSession::leaseRequestsInFlight() { return leaseRequestsOnTheirWay; }

DocumentEditSession::~DocumentEditSession()
{
    if (_leaseToken)
        releaseDetached(_backendArtifactId, *_leaseToken);
}

void DocumentEditSession::start() { acquire(false); }

void DocumentEditSession::giveBackNow()
{
    _renewTimer.stop();
    _retryTimer.stop();
    _expiryTimer.stop();
    if (_leaseToken)
        releaseDetached(_backendArtifactId, *std::exchange(_leaseToken, std::nullopt));
}

void DocumentEditSession::acquire(bool renewal)
{
    runAcquire(QPointer<DocumentEditSession>(this), _backendArtifactId, renewal,
               [renewal](DocumentEditSession* self, std::optional<WriteLease> lease, std::optional<QString> locked,
                         std::optional<QString> failure) {
                   if (lease) {
                       const bool hadToken = self->_leaseToken.has_value();
                       self->_leaseToken = lease->leaseToken;
                       self->_expiresAt = lease->expiresAt;
                       self->_lockedMessage.reset();
                       self->_retryTimer.stop();
                       self->scheduleRenewal();
                       // A renewal that only replaces a held token changes nothing anyone shows.
                       if (!renewal || !hadToken || !self->_leaseSettled) {
                           self->_leaseSettled = true;
                           emit self->changed();
                       }
                       return;
                   }
                   if (locked) {
                       self->_lockedMessage = locked;
                       self->_leaseToken.reset();
                       self->_leaseSettled = true;
                       self->_renewTimer.stop();
                       self->_retryTimer.stop();
                       self->_expiryTimer.stop();
                       emit self->changed();
                       return;
                   }
                   if (!renewal) {
                       debugPrint(QStringLiteral("[ArtifactPanel] write-lease acquire failed: ") + failure.value_or(QString()));
                       self->_leaseSettled = true;
                       emit self->changed();
                       return;
                   }
                   debugPrint(QStringLiteral("[ArtifactPanel] write-lease renewal failed: ") + failure.value_or(QString()));
                   // Try again soon while the token is still good; the regular renewal stays planned.
                   self->_retryTimer.start(self->_timing.retryMs);
               });
}

void DocumentEditSession::scheduleRenewal()
{
    qint64 due = _timing.renewMs;
    _expiryTimer.stop();
    if (_expiresAt) {
        const qint64 left = AppClock::nowUtc().msecsTo(*_expiresAt);
        if (left <= 0) {
            onLeaseExpired();
            return;
        }
        due = std::min<qint64>(due, std::max<qint64>(1, qint64(double(left) * _timing.renewShareOfRemaining)));
        _expiryTimer.start(int(std::min<qint64>(left, std::numeric_limits<int>::max())));
    }
    _renewTimer.start(int(std::min<qint64>(due, std::numeric_limits<int>::max())));
}

void DocumentEditSession::onLeaseExpired()
{
    // The service no longer honours the token: saving in place waits for a renewal to succeed.
    if (!_leaseToken)
        return;
    _leaseToken.reset();
    _retryTimer.start(_timing.retryMs);
    emit changed();
}
