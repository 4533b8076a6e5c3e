/*
 * Drives the audits page: it reads the past audits and the competitors together, holds the date
 * range and the chosen competitors, and starts a new audit from them. loadAll() fills the lists
 * and selects every competitor; the pickers and toggles then change local state only, until
 * runTrigger() copies it into a request. A started audit sets _reloadAfterTrigger, which
 * reloadAfterAction() uses up to run loadAll() once more. Range, selection, switch and data have a
 * signal each, and buildScreenSnapshot() describes the same state for the screen context.
 */
#include "pages/audit/audit_page_view_model.h"

#include "core/permission_utils.h"

#include "models/json_fields.h"
#include "pages/audit/audit_format.h"
#include "services/audit_service.h"
#include "services/competitor_service.h"
#include "services/error_translator.h"
#include "services/user_feedback.h"
#include "utils/app_clock.h"
#include "utils/url_path.h"
#include "widgets/mixins/screen_context_mixins.h"

#include <stdexcept>

namespace {
// What one load brings. The two reads fail differently: without competitors the page still shows,
// with a note, but without the audits the whole load fails, so only the competitors have fields
// for a failure.
struct AuditPageData {
    QList<AuditReport> reports;
    QList<Competitor> competitors;
    QString competitorsNote;  // why the competitors could not be read; empty when they were
    bool competitorsRefused = false;
};

// A list read that failed: the page shows its error view.
struct AuditListFailed : std::runtime_error {
    AuditListFailed() : std::runtime_error("the audits could not be read") {}
};

// No value means the read failed; an empty list means there are no audits yet. auditPageRead()
// depends on that difference.
QCoro::Task<std::optional<QList<AuditReport>>> auditReportsRead()
{
    AuditService service;
    service.setOwnErrorToasts(true);  // the page's error view says it once
    auto task = service.getReports();
    co_return co_await std::move(task);
}

struct AuditCompetitors {
    QList<Competitor> rows;
    QString note;
    bool refused = false;  // the caller may not read them (not a failure to reach them)
};

QCoro::Task<AuditCompetitors> auditCompetitorsRead()
{
    // The page says a failed read itself, beside the switch: an unread registry is no empty one.
    AuditCompetitors out;
    // The failure is caught here and turned into a note, so that it cannot fail the load of the
    // audits that runs beside it.
    try {
        auto task = CompetitorService::readPersons(true);
        for (const auto& person : co_await std::move(task))
            out.rows << person.toFlatRows();
    } catch (const std::exception& e) {
        // The same failure object gives both the text and the verdict whether this was a refusal,
        // so the two cannot disagree. A refusal gets its title in front of the text, and later
        // also turns the competitors switch off.
        const auto failure = AsyncViewModel::LoadFailure::orRefusal(friendlyErrorMessage(e));
        const QString text = failure.textFor(&e);
        out.refused = failure.refuses(&e);
        out.note = out.refused ? AsyncViewModel::refusedTitle + QStringLiteral(": ") + text : text;
    }
    co_return out;
}

// Both reads start at once; the page waits for both.
QCoro::Task<AuditPageData> auditPageRead()
{
    auto reports = auditReportsRead();
    auto competitors = auditCompetitorsRead();
    auto listed = co_await std::move(reports);
    AuditPageData data;
    auto read = co_await std::move(competitors);
    data.competitors = std::move(read.rows);
    data.competitorsNote = std::move(read.note);
    data.competitorsRefused = read.refused;
    // Checked only after both awaits, so the competitors read has ended before the load fails. The
    // exception is what makes load() treat the answer as a failure and not as an empty list.
    if (!listed)
        throw AuditListFailed();
    data.reports = std::move(*listed);
    co_return data;
}

std::optional<QString> auditEffectiveUser()
{
    const QString acting = PermissionUtils::actingAccountId();
    // An empty acting account becomes no value, on which runTrigger() stops without sending
    // anything.
    return acting.isEmpty() ? std::nullopt : std::optional<QString>(acting);
}

// The full moment with milliseconds, for the snapshot only. The request to the service sends plain
// days.
QString auditIso(const QDateTime& t) { return t.toString(Qt::ISODateWithMs); }
}  // namespace

AuditPageViewModel::AuditPageViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // Loading from construction on, before start() has asked for anything.
    setLoading(true);
    _deps.effectiveUserId = auditEffectiveUser;
    // The clock has to be set before now() is called just below, since calling an empty
    // std::function throws.
    _deps.clock = [] { return AppClock::now(); };
    _end = now();
    _start = _end.addDays(-30);
}

void AuditPageViewModel::setDependencies(Dependencies deps)
{
    if (deps.effectiveUserId)
        _deps.effectiveUserId = std::move(deps.effectiveUserId);
    if (deps.clock)
        _deps.clock = std::move(deps.clock);
    // The range is counted anew from the clock now in place: with a clock at April 30 it runs from
    // March 31. This also drops a range picked earlier, so dependencies belong before any picking.
    _end = now();
    _start = _end.addDays(-30);
    emit rangeChanged();
}

QDateTime AuditPageViewModel::now() const { return _deps.clock(); }

QStringList AuditPageViewModel::selection() const
{
    // In the order of the rows, each id once.
    QStringList out;
    // Walking the rows also drops an id that is selected but has no row, so such an id never
    // reaches the request. Rows a, b, a with only a selected give a single a.
    for (const auto& c : _competitors)
        if (_selected.contains(c.competitorUserId) && !out.contains(c.competitorUserId))
            out << c.competitorUserId;
    return out;
}

QVariantList AuditPageViewModel::reportCards() const
{
    QVariantList out;
    for (const auto& r : _reports) {
        QStringList platforms;
        for (const auto& p : r.platforms)
            platforms << p.toLower();
        // A userCount of 0 tells the card that there is no count to show; an audit of a single
        // user is sent as 0 too. A missing summary becomes empty text.
        out << QVariantMap{{QStringLiteral("id"), r.id},
                           {QStringLiteral("status"), r.status},
                           {QStringLiteral("statusLabel"), AuditReport::statusLabelOf(r.status)},
                           {QStringLiteral("tone"), AuditReport::toneOf(r.status)},
                           {QStringLiteral("period"), AuditFormat::cardPeriod(r.startDate, r.endDate)},
                           {QStringLiteral("userCount"), r.userCount > 1 ? r.userCount : 0},
                           {QStringLiteral("summary"), r.displaySummary().value_or(QString())},
                           {QStringLiteral("platforms"), platforms}};
    }
    return out;
}

QVariantList AuditPageViewModel::competitorChips() const
{
    QVariantList out;
    // The chip's index is its row's position. The selection goes by user id instead, so two chips
    // with the same id are selected and cleared together.
    for (int i = 0; i < _competitors.size(); ++i) {
        const auto& c = _competitors[i];
        out << QVariantMap{{QStringLiteral("index"), i},
                           {QStringLiteral("competitorUserId"), c.competitorUserId},
                           {QStringLiteral("name"), c.name},
                           {QStringLiteral("platform"), c.platform.toLower()}};
    }
    return out;
}

bool AuditPageViewModel::allSelected() const
{
    // True for an empty list as well, so a page without competitors counts as fully selected.
    for (const auto& c : _competitors)
        if (!_selected.contains(c.competitorUserId))
            return false;
    return true;
}

QString AuditPageViewModel::startLabel() const { return AuditFormat::fieldDate(_start); }
QString AuditPageViewModel::endLabel() const { return AuditFormat::fieldDate(_end); }

QVariantList AuditPageViewModel::presets() const
{
    return {
        QVariantMap{{QStringLiteral("key"), QStringLiteral("7d")}, {QStringLiteral("label"), QStringLiteral("Last 7 days")}},
        QVariantMap{{QStringLiteral("key"), QStringLiteral("14d")}, {QStringLiteral("label"), QStringLiteral("Last 14 days")}},
        QVariantMap{{QStringLiteral("key"), QStringLiteral("30d")}, {QStringLiteral("label"), QStringLiteral("Last 30 days")}},
        QVariantMap{{QStringLiteral("key"), QStringLiteral("custom")}, {QStringLiteral("label"), QStringLiteral("Custom")}}};
}

void AuditPageViewModel::start() { reload(); }

void AuditPageViewModel::reload() { loadAll(); }

QCoro::Task<void> AuditPageViewModel::loadAll()
{
    auto fetch = []() -> QCoro::Task<AuditPageData> {
        auto task = auditPageRead();
        co_return co_await std::move(task);
    };
    auto apply = [this](AuditPageData data) {
        _reports = std::move(data.reports);
        _competitors = std::move(data.competitors);
        _competitorsNote = std::move(data.competitorsNote);
        _competitorsRefused = data.competitorsRefused;
        // Every load selects all competitors again, so choices made before a reload are not kept,
        // and ids that are gone do not linger.
        _selected.clear();
        for (const auto& c : _competitors)
            _selected.insert(c.competitorUserId);
        emit dataChanged();
        emit selectionChanged();
        // Done last, when _competitorsRefused is already set: from here on the switch can be
        // turned off but not on. If it was off, this emits nothing.
        if (_competitorsRefused)
            setIncludeCompetitors(false);
    };
    auto task = load(std::move(fetch), std::move(apply), LoadFailure(listFailure));
    co_await std::move(task);
}

QCoro::Task<void> AuditPageViewModel::reloadAfterAction()
{
    // Without a started audit the action leaves the lists as they are.
    if (!_reloadAfterTrigger)
        co_return;
    // Cleared before the load and not after it, so a flag set by another started audit while this
    // load runs is not lost.
    _reloadAfterTrigger = false;
    auto task = loadAll();
    co_await std::move(task);
}

void AuditPageViewModel::selectPreset(const QString& key)
{
    // Read once, so both ends of the range are counted from the same moment.
    const QDateTime n = now();
    // "custom" shows the pickers and leaves the dates alone, so picking starts from the range of
    // the preset before it.
    if (key == u"custom") {
        _preset = key;
        _customShown = true;
    } else {
        // An unknown key gives 0 days and returns before anything is changed or signalled. With
        // "14d" on April 20 the range is April 6 to April 20, at the present time of day.
        const int days = key == u"7d" ? 7 : key == u"14d" ? 14 : key == u"30d" ? 30 : 0;
        if (days == 0)
            return;
        _preset = key;
        _start = n.addDays(-days);
        _end = n;
        _customShown = false;
    }
    emit rangeChanged();
}

void AuditPageViewModel::setIncludeCompetitors(bool on)
{
    // Only turning on is blocked after a refusal. Turning off must stay possible, because
    // loadAll() does just that when the competitors were refused.
    if (on && _competitorsRefused)
        return;
    if (_include == on)
        return;
    _include = on;
    emit includeChanged();
}

void AuditPageViewModel::toggleCompetitor(const QString& competitorUserId)
{
    if (_selected.contains(competitorUserId))
        _selected.remove(competitorUserId);
    else
        _selected.insert(competitorUserId);
    emit selectionChanged();
}

void AuditPageViewModel::toggleAll()
{
    // A partial selection is filled up first; only a full one is cleared. With two of three
    // selected, the first call selects the third and the second call clears them all.
    if (allSelected()) {
        _selected.clear();
    } else {
        for (const auto& c : _competitors)
            _selected.insert(c.competitorUserId);
    }
    emit selectionChanged();
}

QVariantMap AuditPageViewModel::startPickerBounds() const
{
    // Each picker is bounded by the other's date: the start ends at _end and the end begins at
    // _start, so the range cannot be turned round. The start reaches back 365 days from today, and
    // the end goes no further than now.
    return {{QStringLiteral("first"), QDateTime(now().date().addDays(-365), QTime(0, 0))},
            {QStringLiteral("initial"), _start},
            {QStringLiteral("last"), _end}};
}

QVariantMap AuditPageViewModel::endPickerBounds() const
{
    return {{QStringLiteral("first"), _start}, {QStringLiteral("initial"), _end}, {QStringLiteral("last"), now()}};
}

void AuditPageViewModel::pickStart(const QDateTime& day)
{
    if (!day.isValid())
        return;
    // Converted to local time before the date is taken, so a moment given in UTC counts as the
    // user's own day. The time of day is dropped.
    const QDateTime midnight(day.toLocalTime().date(), QTime(0, 0));
    // The picker's bounds hold: no start after the end or more than a year back.
    if (midnight.date() > _end.date() || midnight.date() < now().date().addDays(-365))
        return;
    _start = midnight;
    emit rangeChanged();
}

void AuditPageViewModel::pickEnd(const QDateTime& day)
{
    if (!day.isValid())
        return;
    const QDateTime midnight(day.toLocalTime().date(), QTime(0, 0));
    // Dates are compared, not moments. After a preset _start carries a time such as 15:00, and
    // midnight of that same day would otherwise fall before it; this way a range of one day is
    // allowed.
    if (midnight.date() < _start.date() || midnight.date() > now().date())
        return;
    _end = midnight;
    emit rangeChanged();
}

std::optional<QStringList> AuditPageViewModel::competitorIdsToSend() const
{
    // No value and an empty list are different answers: the first when the switch is off or there
    // are no competitors, the second when the switch is on and all of them were deselected.
    if (!_include || _competitors.isEmpty())
        return std::nullopt;
    return selection();
}

void AuditPageViewModel::triggerAudit() { runTrigger(); }

QCoro::Task<void> AuditPageViewModel::runTrigger()
{
    // Without an acting account nothing is sent and no toast is shown.
    const auto userId = _deps.effectiveUserId ? _deps.effectiveUserId() : std::nullopt;
    if (!userId || userId->isEmpty())
        co_return;
    const QStringList users{*userId};
    // The service gets local calendar days, such as "2026-04-06", so the time of day a preset
    // leaves in the range does not matter.
    const QString startDate = _start.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
    const QString endDate = _end.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
    // The request works on copies taken now. Changes on the page while it runs do not alter it,
    // and the call does not capture this view model, so it can finish after the page has gone.
    const bool include = _include;
    const auto competitorIds = competitorIdsToSend();
    auto call = [users, startDate, endDate, include, competitorIds]() -> QCoro::Task<void> {
        AuditService service;
        service.setOwnErrorToasts(true);  // the page toasts the outcome once
        auto task = service.triggerAudit(users, startDate, endDate, include, competitorIds);
        const AuditTriggerResult result = co_await std::move(task);
        // The service answers a refusal as a result; as a failure of the action it is told even
        // when the page was left before the answer came.
        if (!result.success)
            throw std::runtime_error(result.message.value_or(AuditService::triggerFallback).toStdString());
    };
    Outcome outcome;
    outcome.successTitle = QStringLiteral("Audit started");
    outcome.successText = QStringLiteral("You'll be notified when it's ready.");
    outcome.failTitle = AuditService::triggerFallback;
    // The service's reason under the title; nothing more when it gave none.
    outcome.failTextOf = [](const std::exception& e) {
        // This is the text thrown in the call above, in UTF-8 both ways. When the service gave no
        // reason it equals the title, and showing it would say the same thing twice.
        const QString why = QString::fromUtf8(e.what());
        return why == AuditService::triggerFallback ? QString() : why;
    };
    outcome.toldAfterGone = true;
    // Only a started audit reloads.
    auto task = act(call, outcome, [this] { _reloadAfterTrigger = true; });
    co_await std::move(task);
}

void AuditPageViewModel::openReport(const QString& reportId)
{
    // An empty id opens nothing. The id is encoded so that it stays one segment of the route
    // whatever characters it holds.
    if (!reportId.isEmpty())
        emit pushRoute(QStringLiteral("/audit/") + UrlPath::encodeSegment(reportId));
}

ScreenSnapshot AuditPageViewModel::buildScreenSnapshot() const
{
    ScreenSnapshotModule controls;
    controls.moduleId = QStringLiteral("audit.controls");
    controls.title = QStringLiteral("Audit controls");
    controls.itemCount = 1;
    const qsizetype selectedCount = selection().size();
    // With the 7-day preset and two of three competitors chosen this reads "Range 7d · 2/3
    // competitors selected".
    controls.summary = QStringLiteral("Range ") + _preset + QStringLiteral(" · ") + QString::number(selectedCount) +
                       QLatin1Char('/') + QString::number(_competitors.size()) + QStringLiteral(" competitors selected");
    controls.envelope = ordered_json{{"range", Json::sstr(_preset)},           {"startDate", Json::sstr(auditIso(_start))},
                                     {"endDate", Json::sstr(auditIso(_end))},  {"includeCompetitors", _include},
                                     {"competitorCount", _competitors.size()}, {"selectedCompetitorCount", selectedCount}};

    ScreenSnapshotModule list;
    list.moduleId = QStringLiteral("audit.reports");
    list.title = QStringLiteral("Past audit reports");
    list.itemCount = _reports.size();
    list.summary = _reports.isEmpty() ? QStringLiteral("No audits yet.")
                                      : QString::number(_reports.size()) +
                                            (_reports.size() == 1 ? QStringLiteral(" report") : QStringLiteral(" reports"));
    // Made an array at once, so that a page without audits gives an empty list in the envelope and
    // not null.
    ordered_json reports = ordered_json::array();
    for (const auto& r : _reports) {
        ordered_json platforms = JsonFields::wireValue(r.platforms);
        reports.push_back(ordered_json{{"id", Json::sstr(r.id)},
                                       {"status", Json::sstr(r.status)},
                                       {"startDate", Json::sstr(auditIso(r.startDate))},
                                       {"endDate", Json::sstr(auditIso(r.endDate))},
                                       {"platforms", platforms},
                                       {"includeCompetitors", r.includeCompetitors},
                                       {"userCount", r.userCount},
                                       {"createdAt", Json::sstr(auditIso(r.createdAt))}});
    }
    list.envelope = ordered_json{{"reports", reports}};

    return ScreenSnapshot::takenNow(QStringLiteral("audit"), {controls, list});
}

void AuditPageViewModel::bindScreenContext(ScreenContextRegistrar* registrar)
{
    if (!registrar)
        return;
    // The registrar is the page's, so it never outlives this view model's page.
    registrar->setBuildScreenSnapshot([this]() -> std::optional<ScreenSnapshot> { return buildScreenSnapshot(); });
}
