#pragma once
// The command center's latest audit card.
#include "models/audit_report.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class HubAuditModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasAudit READ hasAudit NOTIFY changed)
    Q_PROPERTY(QString dateRange READ dateRange NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    // The first two platforms, in lower case.
    Q_PROPERTY(QStringList chips READ chips NOTIFY changed)
public:
    explicit HubAuditModel(QObject* parent = nullptr);
    using Source = std::function<QCoro::Task<std::optional<AuditReport>>()>;
    void setSource(Source source) { _source = std::move(source); }

    bool hasAudit() const { return _audit.has_value(); }
    QString dateRange() const { return _audit ? _audit->dateRangeLabel() : QString(); }
    QString summary() const { return _audit ? _audit->displaySummary().value_or(QString()) : QString(); }
    QStringList chips() const;
    Q_INVOKABLE void start() { auto task = loadAudit(); }
    QCoro::Task<void> loadAudit();

signals:
    void changed();

private:
    Source _source;
    std::optional<AuditReport> _audit;
};
