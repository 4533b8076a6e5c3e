#pragma once
// "/audit/:reportId": one audit. While the service still produces it (PENDING, PROCESSING) the
// page reads it again every 10 seconds, each processing answer starting the timer afresh; any
// other answer, or none ("Report not found"), ends that. A read that fails keeps what is shown
// under the kit's refresh notice and the timer running (with nothing shown, the kit's error with
// Try Again). A finished audit shows its overview and, for two or more audited users, one tab
// per user. Loads carry the kit's generation: an older answer never wins, nor starts the timer
// again. The PDF opens outside the app, and only an http or https address.
#include "core/qml_properties.h"
#include "models/audit_report.h"
#include "view_models/async_view_model.h"

#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "widgets/mixins/screen_context_mixins.h"

class AuditDetailViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QString, reportId, changed, _reportId)
    // "loading", "error" (nothing shown and the read failed), "notFound", "processing", "failed"
    // or "report"
    COMPUTED_PROPERTY(QString, view, changed)
    READ_PROPERTY(bool, hasReport, changed, _report.has_value())
    READ_PROPERTY(bool, canDownloadPdf, changed, _report && _report->isCompleted())
    READ_PROPERTY(bool, polling, pollingChanged, _timer.isActive())
    READ_PROPERTY(QString, status, changed, _report ? _report->status : QString())
    READ_PROPERTY(QString, statusTone, changed, AuditReport::toneOf(status()))
    READ_PROPERTY(QString, dateRange, changed, _report ? _report->dateRangeLabel() : QString())
    COMPUTED_PROPERTY(QString, usersLabel, changed)
    READ_PROPERTY(QString, errorText, changed, _report ? _report->errorMessage.value_or(QString()) : QString())
    READ_PROPERTY(bool, hasAnalysis, changed, _report && _report->aiAnalysis.has_value())
    // Empty unless the report shows as tabs.
    READ_PROPERTY(QStringList, tabs, changed, _tabs)
    WRITE_PROPERTY(int, currentTab, setCurrentTab, currentTabChanged, _currentTab)
    COMPUTED_PROPERTY(QVariantMap, overview, changed)
    // The single view's user sections (the first audited user's).
    COMPUTED_PROPERTY(QVariantList, firstUserSections, changed)
public:
    static constexpr int pollIntervalMs = 10000;
    explicit AuditDetailViewModel(QObject* parent = nullptr);

    struct Dependencies {
        std::function<bool(const QUrl&)> openExternal;  // false: nothing opens it
    };
    void setDependencies(Dependencies deps);

    const std::optional<AuditReport>& report() const { return _report; }
    void setCurrentTab(int tab);

    Q_INVOKABLE void start(const QString& reportId);
    Q_INVOKABLE void reload();
    // The user sections of tab `tab` (1 and on).
    Q_INVOKABLE QVariantList sectionsOfTab(int tab) const;
    Q_INVOKABLE void downloadPdf();
    // One tick of the timer now, as when 10 seconds have passed (the tests' clock); false when
    // not polling.
    Q_INVOKABLE bool pollNow();
    Q_INVOKABLE void bindScreenContext(SingleEntityScreenContext* context);

    // The snapshot's envelope; none while there is no report.
    std::optional<ordered_json> serialize() const;

    QCoro::Task<void> fetchReport();
    QCoro::Task<void> fetchPdf();

signals:
    void changed();
    void currentTabChanged();
    void pollingChanged();

private:
    void applyReport(std::optional<AuditReport> report);
    void setupTabs();
    Dependencies _deps;
    QString _reportId;
    std::optional<AuditReport> _report;
    QStringList _tabs;
    int _currentTab = 0;
    QTimer _timer;
};
