#pragma once
// "/audit/:reportId": one audit. While the service still produces it (PENDING, PROCESSING) the
// page reads it again every 10 seconds, each processing answer starting the timer afresh; any
// other answer, or a failed read ("Report not found"), ends that. A finished audit shows its
// overview and, for two or more audited users, one tab per user. Loads carry the kit's
// generation: an older answer never wins, nor starts the timer again. The PDF opens outside the
// app, and only an http or https address.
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
    Q_PROPERTY(QString reportId READ reportId NOTIFY changed)
    // "loading", "notFound", "processing", "failed" or "report"
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(bool hasReport READ hasReport NOTIFY changed)
    Q_PROPERTY(bool canDownloadPdf READ canDownloadPdf NOTIFY changed)
    Q_PROPERTY(bool polling READ polling NOTIFY pollingChanged)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString statusTone READ statusTone NOTIFY changed)
    Q_PROPERTY(QString dateRange READ dateRange NOTIFY changed)
    Q_PROPERTY(QString usersLabel READ usersLabel NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool hasAnalysis READ hasAnalysis NOTIFY changed)
    // Empty unless the report shows as tabs.
    Q_PROPERTY(QStringList tabs READ tabs NOTIFY changed)
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
    Q_PROPERTY(QVariantMap overview READ overview NOTIFY changed)
    // The single view's user sections (the first audited user's).
    Q_PROPERTY(QVariantList firstUserSections READ firstUserSections NOTIFY changed)
public:
    static constexpr int pollIntervalMs = 10000;
    explicit AuditDetailViewModel(QObject* parent = nullptr);

    struct Dependencies {
        std::function<bool(const QUrl&)> openExternal;  // false: nothing opens it
    };
    void setDependencies(Dependencies deps);

    QString reportId() const { return _reportId; }
    QString view() const;
    bool hasReport() const { return _report.has_value(); }
    const std::optional<AuditReport>& report() const { return _report; }
    bool canDownloadPdf() const { return _report && _report->isCompleted(); }
    bool polling() const { return _timer.isActive(); }
    QString status() const { return _report ? _report->status : QString(); }
    QString statusTone() const { return AuditReport::toneOf(status()); }
    QString dateRange() const { return _report ? _report->dateRangeLabel() : QString(); }
    QString usersLabel() const;
    QString errorText() const { return _report ? _report->errorMessage.value_or(QString()) : QString(); }
    bool hasAnalysis() const { return _report && _report->aiAnalysis.has_value(); }
    QStringList tabs() const { return _tabs; }
    int currentTab() const { return _currentTab; }
    void setCurrentTab(int tab);
    QVariantMap overview() const;
    QVariantList firstUserSections() const;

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
