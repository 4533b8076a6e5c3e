/*
 * Fills one page that shows subjects, goals or a special list, depending on the current face.
 * setKind() picks the face, start() and reload() begin a read, and fetch() chooses the service
 * call by whether the face has a capability. The answer lands in applyList() or applySpecial(),
 * which store it and emit dataChanged(), after which the card getters build their rows from the
 * stored response. The region grouping holds only indices into the stored subjects, so the two
 * have to be replaced together. compile() runs as an action beside these reads, and the screen
 * snapshot is made from the same stored state.
 */
#include "pages/reports/reports_page_view_model.h"

#include "models/screen_snapshot.h"
#include "services/mentions_dossier_service.h"
#include "services/reports_service.h"
#include "services/user_feedback.h"
#include "theme/strip_palette.h"
#include "utils/url_path.h"

namespace {
QCoro::Task<ReportsListResponse> fetchReportsList()
{
    // The service lives in this coroutine's frame, so it outlasts the request it started.
    // Returning the task from a plain function would destroy the service before the answer came.
    ReportsService service;
    auto task = service.list();
    co_return co_await std::move(task);
}

// The capability is taken by value: a reference parameter could dangle once the coroutine has
// suspended.
QCoro::Task<SpecialReportsListResponse> fetchSpecialReports(QString capability)
{
    ReportsService service;
    auto task = service.listSpecial(capability);
    co_return co_await std::move(task);
}

// The answer leaves through the shared holder, where the success handler in compile() finds it. If
// the request throws, the holder keeps its default value.
QCoro::Task<void> compileSelfDossierCall(QString period, std::shared_ptr<SelfDossierResult> result)
{
    MentionsDossierService service;
    // The page toasts the failure itself.
    service.setOwnErrorToasts(true);
    auto task = service.requestSelfDossier(period);
    *result = co_await std::move(task);
}

// Tells only that a period has a report, not which one.
ordered_json slotFlag(const std::optional<ReportSlot>& slot) { return slot.has_value(); }
}  // namespace

ReportsPageViewModel::ReportsPageViewModel(QObject* parent)
    : AsyncViewModel(parent),
      _sections(new RecordListModel(
          QStringLiteral("id"),
          {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("countLabel"), QStringLiteral("open")}, this))
{
    // Set before anything is read, so that until start() the page counts as loading and not as an
    // empty list.
    setLoading(true);
}

void ReportsPageViewModel::setKind(const QString& kind)
{
    // The names are compared after faceOf() has resolved them, so an unknown name set while
    // "subjects" is shown changes nothing: no read and no signal.
    const auto face = ReportFormat::faceOf(kind);
    if (face.kind == _face.kind)
        return;
    // Stored before the fetch below, which takes the list to read and the capability from it.
    _face = face;
    // Another kind is another list: what is shown answers the former kind and goes as this one is
    // read, so a failure shows the error rather than the former kind's rows under its title.
    if (_started) {
        // Before start() a kind is only remembered, so setting it first and starting afterwards
        // costs one read, not two. The dropped task does not stop the coroutine, which runs on by
        // itself.
        auto task = fetch(true);
        Q_UNUSED(task);
    }
    emit faceChanged();
}

QVariantList ReportsPageViewModel::goalCards() const
{
    QVariantList out;
    for (const auto& row : _list.goals)
        out << ReportFormat::goalCard(row);
    return out;
}

QVariantList ReportsPageViewModel::specialCards() const
{
    QVariantList out;
    // The colour comes from the row's id and not from its place in the list, so a new order alone
    // does not recolour the cards.
    for (const auto& row : _special.rows)
        out << QVariantMap{{QStringLiteral("id"), row.id},
                           {QStringLiteral("capabilityLabel"), row.capabilityLabel},
                           {QStringLiteral("title"), row.title},
                           {QStringLiteral("subtitle"), row.subtitle.value_or(QString())},
                           {QStringLiteral("color"), stripColorFor(row.id)},
                           {QStringLiteral("detailRoute"), row.detailRoute}};
    return out;
}

QVariantList ReportsPageViewModel::periods() const
{
    // compile() hands its period to the service unchanged, so each value here has to be one the
    // service accepts; only the labels are free to change.
    const QList<QPair<QString, QString>> entries = {{QStringLiteral("1d"), QStringLiteral("Last 24 hours")},
                                                    {QStringLiteral("7d"), QStringLiteral("Last 7 days")},
                                                    {QStringLiteral("30d"), QStringLiteral("Last 30 days")},
                                                    {QStringLiteral("1y"), QStringLiteral("All time (up to a year)")}};
    QVariantList out;
    for (const auto& [value, label] : entries)
        out << QVariantMap{{QStringLiteral("value"), value},
                           {QStringLiteral("label"), label},
                           {QStringLiteral("iconAsset"), QStringLiteral("assets/icons/ui_calendar.svg")}};
    return out;
}

void ReportsPageViewModel::start()
{
    // From here on a change of kind starts a read of its own.
    _started = true;
    reload();
}

void ReportsPageViewModel::reload()
{
    auto task = fetch(false);
    Q_UNUSED(task);
}

QCoro::Task<void> ReportsPageViewModel::fetch(bool anotherKind)
{
    // Each load takes a generation (AsyncViewModel::load): only the newest answer is applied, so a
    // reload after a compile is never overwritten by an older list still on its way.
    const LoadFailure failure(QStringLiteral("I couldn't load your reports."));
    const std::function<void()> dropShown = [this] { dropShownKind(); };
    // Generic because the two lists have different response types. Both take the same choice: a
    // new kind clears what is shown through dropShown, a plain reload goes through load() without
    // it.
    const auto read = [this, anotherKind, failure, dropShown](auto fetch, auto apply) {
        if (anotherKind)
            return requery(std::move(fetch), std::move(apply), dropShown, failure);
        return load(std::move(fetch), std::move(apply), failure);
    };
    if (special()) {
        // The capability is copied into the request, since _face may already be another one while
        // this request is under way.
        auto task = read([capability = _face.capability] { return fetchSpecialReports(capability); },
                         [this](SpecialReportsListResponse special) { applySpecial(std::move(special)); });
        co_await std::move(task);
    } else {
        auto task = read([] { return fetchReportsList(); }, [this](ReportsListResponse list) { applyList(std::move(list)); });
        co_await std::move(task);
    }
}

// The list and its grouping are emptied before the sections model and dataChanged() tell the page,
// so a binding that reads again never uses old indices on an empty list. Emptying the sections
// also forgets which ones were open.
void ReportsPageViewModel::dropShownKind()
{
    _list = {};
    _special = {};
    _grouping = {};
    _sections->reset({});
    _plainCards.clear();
    emit dataChanged();
}

QCoro::Task<void> ReportsPageViewModel::reloadAfterAction()
{
    // Awaited, unlike in reload(), so this finishes only when the list has been read.
    auto task = fetch(false);
    co_await std::move(task);
}

void ReportsPageViewModel::applyList(ReportsListResponse list)
{
    // Stored first, because the grouping and the cards below refer to rows by their index in
    // _list.subjects.
    _list = std::move(list);
    // Only the subjects face is laid out by region.
    _grouping = _face.kind == u"subjects" ? ReportFormat::groupByRegion(_list.subjects) : ReportFormat::RegionGrouping{};
    QVariantList sections;
    for (auto state = _grouping.states.cbegin(); state != _grouping.states.cend(); ++state) {
        // Summed over the districts: a state with districts of 3 and 2 subjects is labelled "5
        // Subjects".
        int count = 0;
        for (const auto& district : state.value())
            count += int(district.size());
        // A fresh list keeps a section open that the user opened and that is still there.
        const bool open = _sections->contains(state.key()) &&
                          _sections->record(state.key()).toMap().value(QStringLiteral("open")).toBool();
        sections << QVariantMap{{QStringLiteral("id"), state.key()},
                                {QStringLiteral("name"), state.key()},
                                {QStringLiteral("countLabel"), ReportFormat::subjectCountLabel(count)},
                                {QStringLiteral("open"), open}};
    }
    // Only now may the old rows go: the loop above still read their "open" flags.
    _sections->reset(sections);
    _plainCards.clear();
    for (int i : _grouping.plain)
        _plainCards << ReportFormat::subjectCard(_list.subjects[i]);
    // The response carries both goals and subjects, so emptiness is judged by the list this face
    // shows; subjects without goals still leave the goals face empty.
    setEmpty(_face.kind == u"goals" ? _list.goals.isEmpty() : _list.subjects.isEmpty());
    emit dataChanged();
}

void ReportsPageViewModel::applySpecial(SpecialReportsListResponse special)
{
    _special = std::move(special);
    setEmpty(_special.rows.isEmpty());
    emit dataChanged();
}

// The open flag lives only in the model's row, from where applyList() carries it over to the next
// list. A state that a reload has removed meanwhile is ignored.
void ReportsPageViewModel::toggleSection(const QString& state)
{
    if (!_sections->contains(state))
        return;
    const bool open = _sections->record(state).toMap().value(QStringLiteral("open")).toBool();
    _sections->patch(state, {{QStringLiteral("open"), !open}});
}

// Builds the cards of one state when asked, and gives an empty list for an unknown state. Being a
// plain call it has no change signal, so the caller has to ask again after dataChanged().
QVariantList ReportsPageViewModel::districtsOf(const QString& state) const
{
    QVariantList out;
    const auto it = _grouping.states.constFind(state);
    if (it == _grouping.states.cend())
        return out;
    for (auto district = it->cbegin(); district != it->cend(); ++district) {
        QVariantList cards;
        for (int i : district.value())
            cards << ReportFormat::subjectCard(_list.subjects[i]);
        out << QVariantMap{{QStringLiteral("district"), district.key()}, {QStringLiteral("cards"), cards}};
    }
    return out;
}

void ReportsPageViewModel::openReport(const QString& reportId)
{
    if (!reportId.isEmpty())
        emit pushRoute(UrlPath::join({QStringLiteral("reports"), reportId}));
}

// "/reports/x" is followed, while "reports/x" and "//host/x" are ignored without a message.
void ReportsPageViewModel::openSpecial(const QString& detailRoute)
{
    // Only an in-app path: a route the service gives never leaves the app or names another host.
    if (detailRoute.startsWith(QLatin1Char('/')) && !detailRoute.startsWith(QStringLiteral("//")))
        emit pushRoute(detailRoute);
}

QString ReportsPageViewModel::compileFailureText(const std::exception& error)
{
    return MentionsDossierService::failureText(error);
}

void ReportsPageViewModel::compile(const QString& period)
{
    // The busy check keeps a second tap from asking for another dossier while an action is still
    // running.
    if (!canCompile() || busy())
        return;
    // Shared by the request, which writes it, and the success handler, which reads it. A plain
    // local would be gone by then, as this method returns before the answer comes.
    auto result = std::make_shared<SelfDossierResult>();
    // A failure that comes once the page has been left is still told: the dossier asked for would
    // otherwise be lost without a word.
    act([period, result] { return compileSelfDossierCall(period, result); },
        Outcome{.failTitle = QStringLiteral("I couldn't start your dossier"),
                .failTextOf = &compileFailureText,
                .toldAfterGone = true},
        [result] {
            // Nothing was started when the service says so: its words, but not as a success.
            if (result->dispatched)
                notifyUser(QStringLiteral("On it"), result->message, ToastVariant::success);
            else
                notifyUser(result->message, {}, ToastVariant::info);
        });
}

// Describes what is stored at the moment of the call, so before the first answer the lists are
// empty and the summary says that nothing is reported yet.
ScreenSnapshot ReportsPageViewModel::buildScreenSnapshot() const
{
    ScreenSnapshotModule module;
    module.moduleId = QStringLiteral("reports.") + _face.kind;
    module.title = _face.title;
    module.envelope["kind"] = Json::sstr(_face.kind);
    // The face's rows under `key` (an empty list too), with their count and `summary`.
    const auto put = [&module](const char* key, const auto& rows, QString summary, auto describe) {
        module.itemCount = rows.size();
        module.summary = std::move(summary);
        // A default json value is null; starting from an array makes a face without rows come out
        // as [].
        ordered_json list = ordered_json::array();
        for (const auto& row : rows)
            list.push_back(describe(row));
        module.envelope[key] = std::move(list);
    };
    // A goal's or a subject's row: which of its periods have a report, and how many older ones.
    const auto tracked = [](ordered_json head, const auto& row) {
        head["hasYesterday"] = slotFlag(row.yesterday);
        head["hasLastWeek"] = slotFlag(row.lastWeek);
        head["hasLastMonth"] = slotFlag(row.lastMonth);
        head["olderCount"] = row.olderCount;
        return head;
    };
    // The tail brings its own leading space: 4 with " goals tracked" gives "4 goals tracked".
    const auto trackedSummary = [](qsizetype n, const QString& tail) {
        return n == 0 ? QStringLiteral("Nothing reported yet.") : QString::number(n) + tail;
    };
    if (special()) {
        const auto n = _special.rows.size();
        put("reports", _special.rows,
            n == 0 ? QStringLiteral("No reports yet.")
                   : QString::number(n) + (n == 1 ? QStringLiteral(" report") : QStringLiteral(" reports")),
            [](const auto& row) {
                ordered_json r = ordered_json::object();
                r["id"] = Json::sstr(row.id);
                r["title"] = Json::sstr(row.title);
                // The key is left out when there is no subtitle, rather than written as an empty
                // text.
                if (row.subtitle)
                    r["subtitle"] = Json::sstr(*row.subtitle);
                r["status"] = Json::sstr(SpecialReportStatusNs::name(row.status));
                // Converted to UTC, so the text ends in "Z" and does not depend on the device's
                // time zone.
                r["generatedAt"] = Json::sstr(row.generatedAt.toUTC().toString(Qt::ISODateWithMs));
                return r;
            });
    } else if (_face.kind == u"goals") {
        put("goals", _list.goals, trackedSummary(_list.goals.size(), QStringLiteral(" goals tracked")),
            [&tracked](const auto& g) {
                // A braced list made up of pairs that start with a string becomes a JSON object,
                // here with its keys in the written order.
                return tracked(
                    {{"id", Json::sstr(g.goalId)}, {"name", Json::sstr(g.goalName)}, {"anchor", Json::sstr(g.anchorSubjectName)}},
                    g);
            });
    } else {
        put("subjects", _list.subjects, trackedSummary(_list.subjects.size(), QStringLiteral(" subjects tracked")),
            [&tracked](const auto& s) {
                return tracked({{"id", Json::sstr(s.subjectId)},
                                {"name", Json::sstr(s.subjectName)},
                                {"category", Json::sstr(s.subjectCategory)}},
                               s);
            });
    }
    return ScreenSnapshot::takenNow(module.moduleId, {module});
}

// Hands over a function, not a finished snapshot, so each request gets the state of that moment.
void ReportsPageViewModel::bindScreenContext(ScreenContextRegistrar* registrar)
{
    if (!registrar)
        return;
    // The registrar is the page's, so it never outlives this view model's page.
    registrar->setBuildScreenSnapshot([this]() -> std::optional<ScreenSnapshot> { return buildScreenSnapshot(); });
}
