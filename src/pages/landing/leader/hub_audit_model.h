#pragma once
// The command center's latest audit card. A failed read is the card's error with "Try again",
// never "No audits yet".
#include "core/qml_properties.h"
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
    READ_PROPERTY(bool, hasAudit, changed, _audit.has_value())
    READ_PROPERTY(QString, dateRange, changed, _audit ? _audit->dateRangeLabel() : QString())
    READ_PROPERTY(QString, summary, changed, _audit ? _audit->displaySummary().value_or(QString()) : QString())
    // The first two platforms, in lower case.
    COMPUTED_PROPERTY(QStringList, chips, changed)
public:
    static inline const QString loadFailedText = QStringLiteral("I couldn't load your latest audit just now. Please try again.");
    explicit HubAuditModel(QObject* parent = nullptr);
    using Source = std::function<QCoro::Task<std::optional<AuditReport>>()>;
    void setSource(Source source) { _source = std::move(source); }

    Q_INVOKABLE void start() { auto task = loadAudit(); }
    QCoro::Task<void> loadAudit();

signals:
    void changed();

private:
    Source _source;
    std::optional<AuditReport> _audit;
};
