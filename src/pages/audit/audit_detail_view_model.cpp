/*
 * Loads one audit, reads it again while it is processing, and gives the view its state, tabs and
 * sections. start(), reload(), the timer and pollNow() all go through fetchReport(), whose answer
 * lands in applyReport(); that one place decides whether the timer runs and whether the tabs are
 * rebuilt. The held report is the shared state: view(), the section getters and serialize() derive
 * what they return from it. The PDF takes its own path, from fetchPdf() to the replaceable opener
 * in _deps.
 */
#include "pages/audit/audit_detail_view_model.h"

#include "models/json_fields.h"
#include "pages/audit/audit_format.h"
#include "services/audit_service.h"
#include "services/external_link_opener.h"
#include "services/user_feedback.h"
#include "theme/logic/ui_logic.h"
#include "widgets/mixins/screen_context_mixins.h"

AuditDetailViewModel::AuditDetailViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // Loading from construction on, so that view() says "loading" and not "notFound" before
    // start() has been called.
    setLoading(true);
    _deps.openExternal = [](const QUrl& url) { return ExternalLinkOpener::current().open(url); };
    _timer.setInterval(pollIntervalMs);
    connect(&_timer, &QTimer::timeout, this, [this] { fetchReport(); });
    // The view reads the kit's loading flag too.
    connect(this, &AsyncViewModel::loadingChanged, this, &AuditDetailViewModel::changed);
    connect(this, &AsyncViewModel::errorMessageChanged, this, &AuditDetailViewModel::changed);
}

void AuditDetailViewModel::setDependencies(Dependencies deps)
{
    // An empty function leaves the present opener in place, so fetchPdf() can call it without a
    // check.
    if (deps.openExternal)
        _deps.openExternal = std::move(deps.openExternal);
}

QString AuditDetailViewModel::view() const
{
    // The order of the checks matters. "loading" and "error" both need an empty _report, so a
    // reload that runs or fails never takes a shown audit away. "notFound" is what remains when a
    // load ended with neither a report nor an error text.
    if (loading() && !_report)
        return QStringLiteral("loading");
    if (!_report && !errorMessage().isEmpty())
        return QStringLiteral("error");
    if (!_report)
        return QStringLiteral("notFound");
    if (_report->isProcessing())
        return QStringLiteral("processing");
    if (_report->isFailed())
        return QStringLiteral("failed");
    return QStringLiteral("report");
}

QString AuditDetailViewModel::usersLabel() const
{
    // A single user gives no label; two give "2 users".
    return _report && _report->userCount > 1 ? QString::number(_report->userCount) + QStringLiteral(" users") : QString();
}

void AuditDetailViewModel::setCurrentTab(int tab)
{
    // Without tabs, qMax(1, 0) leaves 0 as the only index in range. With two audited users there
    // are three tabs, so 0 to 2 pass and 3 is ignored.
    if (tab == _currentTab || tab < 0 || tab >= qMax(1, int(_tabs.size())))
        return;
    _currentTab = tab;
    emit currentTabChanged();
}

QVariantMap AuditDetailViewModel::overview() const { return _report ? AuditFormat::overviewOf(*_report) : QVariantMap(); }

QVariantList AuditDetailViewModel::firstUserSections() const
{
    if (!_report)
        return {};
    // value(0) gives a default string when no user was audited, where [0] would read past the end
    // of the list.
    return AuditFormat::userSectionsOf(*_report, _report->auditedUserIds.value(0));
}

QVariantList AuditDetailViewModel::sectionsOfTab(int tab) const
{
    // Tab 0 is the overview, so tab n shows user n - 1: tab 1 reads auditedUserIds[0]. The upper
    // bound is the user count itself for the same reason.
    if (!_report || tab < 1 || tab > _report->auditedUserIds.size())
        return {};
    return AuditFormat::userSectionsOf(*_report, _report->auditedUserIds[tab - 1]);
}

void AuditDetailViewModel::start(const QString& reportId)
{
    _reportId = reportId;
    emit changed();
    fetchReport();
}

void AuditDetailViewModel::reload() { fetchReport(); }

bool AuditDetailViewModel::pollNow()
{
    if (!_timer.isActive())
        return false;
    _timer.start();  // the next tick 10 seconds from now, as after a real one
    fetchReport();
    return true;
}

QCoro::Task<void> AuditDetailViewModel::fetchReport()
{
    // Copied into the fetch, so a read under way keeps the id it began with even if start() sets
    // another.
    const QString id = _reportId;
    auto fetch = [id]() -> QCoro::Task<std::optional<AuditReport>> {
        AuditService service;
        service.setOwnErrorToasts(true);  // "Report not found" says it
        auto task = service.getReportDetail(id);
        co_return co_await std::move(task);
    };
    auto apply = [this](std::optional<AuditReport> report) { applyReport(std::move(report)); };
    // A failed read is no "Report not found": with nothing shown it is the error with Try Again;
    // with the audit shown it stays under the notice that it could not refresh, and the timer
    // goes on reading it.
    auto task = load(std::move(fetch), std::move(apply), LoadFailure::orRefusal(defaultLoadFailure));
    co_await std::move(task);
}

void AuditDetailViewModel::applyReport(std::optional<AuditReport> report)
{
    _report = std::move(report);
    // Taken before the timer is touched, so pollingChanged goes out only when polling begins or
    // ends. A second processing answer restarts the timer but emits changed() alone.
    const bool wasPolling = _timer.isActive();
    if (_report && _report->isProcessing()) {
        _timer.start();  // afresh: the next read 10 seconds after this answer
    } else {
        _timer.stop();
        setupTabs();
    }
    emit changed();
    if (wasPolling != _timer.isActive())
        emit pollingChanged();
}

void AuditDetailViewModel::setupTabs()
{
    if (!_report || !_report->isCompleted() || !_report->aiAnalysis)
        return;
    // One audited user gives no tabs, which is the single view; two give "Overview", "You" and the
    // other one. The index goes back to 0 with each new set, so it cannot point past a shorter
    // list.
    _tabs = _report->auditedUserIds.size() >= 2 ? AuditFormat::tabLabels(*_report) : QStringList();
    _currentTab = 0;
    emit currentTabChanged();
}

void AuditDetailViewModel::downloadPdf() { fetchPdf(); }

QCoro::Task<void> AuditDetailViewModel::fetchPdf()
{
    const QString id = _reportId;
    // The call returns nothing itself, so it leaves the address here for the callback that runs
    // after it. Shared ownership keeps the holder alive for as long as either lambda exists.
    auto url = std::make_shared<std::optional<QString>>();
    auto call = [id, url]() -> QCoro::Task<void> {
        AuditService service;
        service.setOwnErrorToasts(true);  // "PDF not available" says it
        auto task = service.getPdfUrl(id);
        *url = co_await std::move(task);
    };
    auto task = act(call, Outcome{}, [this, url] {
        // The call can end without an exception and still bring no address, so that case is told
        // here and not by the action's failure text.
        if (!*url) {
            notifyUser(QStringLiteral("PDF not available"), {}, ToastVariant::error);
            return;
        }
        // A signed address opens outside only as a web address; anything else is ignored.
        if (UiRules::isWebUrl(**url))
            _deps.openExternal(QUrl(**url));
    });
    co_await std::move(task);
}

std::optional<ordered_json> AuditDetailViewModel::serialize() const
{
    if (!_report)
        return std::nullopt;
    ordered_json e = ordered_json::object();
    e["id"] = Json::sstr(_report->id);
    e["status"] = Json::sstr(_report->status);
    e["dateRange"] = Json::sstr(_report->dateRangeLabel());
    // "platforms" is left out when there are none; the other keys are written for every report.
    if (!_report->platforms.isEmpty()) {
        ordered_json platforms = JsonFields::wireValue(_report->platforms);
        e["platforms"] = platforms;
    }
    e["userCount"] = _report->userCount;
    e["includeCompetitors"] = _report->includeCompetitors;
    return e;
}

void AuditDetailViewModel::bindScreenContext(SingleEntityScreenContext* context)
{
    if (!context)
        return;
    // The context is the page's, so it never outlives this view model's page.
    context->setSerializer(this, [this] { return serialize(); });
}
