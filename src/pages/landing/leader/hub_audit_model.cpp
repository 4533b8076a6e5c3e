/*
 * Loads the latest audit report through a replaceable source and keeps it for the card's
 * properties, which are read again at each changed signal.
 */
#include "pages/landing/leader/hub_audit_model.h"

#include "services/audit_service.h"

HubAuditModel::HubAuditModel(QObject* parent) : AsyncViewModel(parent)
{
    // Set before start() runs, so the card opens as loading and not as one without an audit.
    setLoading(true);
    _source = []() -> QCoro::Task<std::optional<AuditReport>> {
        AuditService service;
        service.setOwnErrorToasts(true);  // the card says it
        co_return co_await service.getLatestReport();
    };
}

QStringList HubAuditModel::chips() const
{
    QStringList out;
    if (_audit)
        for (const auto& p : _audit->platforms.mid(0, 2))
            out << p.toLower();
    return out;
}

QCoro::Task<void> HubAuditModel::loadAudit()
{
    auto source = _source;
    auto fetch = [source]() -> QCoro::Task<std::optional<AuditReport>> {
        auto task = source();
        co_return co_await std::move(task);
    };
    auto apply = [this](std::optional<AuditReport> audit) {
        _audit = std::move(audit);
        emit changed();
    };
    auto task = load(std::move(fetch), std::move(apply), LoadFailure::orRefusal(loadFailedText));
    co_await std::move(task);
}
