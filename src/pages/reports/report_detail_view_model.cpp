/*
 * Loads one report by its id and turns it into the plain maps and texts its page shows. Setting a
 * new id starts a read, whose result passes through show() into _report; changed then makes the
 * page read title, sections, quiet and footer again, all computed from that one stored report.
 * Section tests shared by quiet() and sections() keep the two in agreement. The same report is
 * also offered as JSON to the page's screen context, and taps on goals, notes, mentions and
 * subjects leave as route signals.
 */
#include "pages/reports/report_detail_view_model.h"

#include "pages/reports/report_format.h"
#include "services/reports_service.h"
#include "utils/app_clock.h"
#include "utils/conversation_handoff.h"
#include "utils/url_path.h"

#include <QUrl>

namespace {
// The id is taken by value and the service is a local of the coroutine, so both last until the
// read is finished, whatever happens to the caller.
QCoro::Task<ReportDetail> fetchReportDetail(QString id)
{
    ReportsService service;
    auto task = service.getReport(id);
    co_return co_await std::move(task);
}

QVariantList reportTextList(const QStringList& texts)
{
    QVariantList out;
    for (const auto& t : texts)
        out << t;
    return out;
}

// These four tests decide whether a section has something to say. quiet() and sections() must both
// go through them: a rule changed in only one place could show the quiet card next to a section,
// or no card at all.
bool whatImSeeingShown(const SubjectReport& r) { return r.whatImSeeing && r.whatImSeeing->hasContent(); }
bool whereYouStandShown(const SubjectReport& r) { return r.whereYouStand && !r.whereYouStand->goals.isEmpty(); }
bool whatMovedShown(const SubjectReport& r) { return r.whatMoved && !r.whatMoved->isEmpty(); }
bool whoElseShown(const SubjectReport& r) { return r.whoElseMoved && !r.whoElseMoved->touchedSubjects.isEmpty(); }
}  // namespace

ReportDetailViewModel::ReportDetailViewModel(QObject* parent) : AsyncViewModel(parent), _clock([] { return AppClock::now(); })
{
    // Set before an id is known, so the page starts as loading rather than as a report not found.
    setLoading(true);
}

void ReportDetailViewModel::setReportId(const QString& id)
{
    // Setting the same id again neither signals nor reads; a repeated read of the same report goes
    // through reload().
    if (id == _id)
        return;
    _id = id;
    emit changed();
    reload();
}

QString ReportDetailViewModel::title() const
{
    // The general word stands in both while nothing is loaded and when the loaded report has an
    // empty title.
    return _report && !_report->title.isEmpty() ? _report->title : QStringLiteral("Report");
}

void ReportDetailViewModel::reload()
{
    // Without an id there is nothing to ask for, and the loading state from the constructor stays.
    if (_id.isEmpty())
        return;
    // Each load takes a generation: a retry that overlaps a slow first load shows only the newest.
    load([id = _id] { return fetchReportDetail(id); }, [this](ReportDetail report) { show(std::move(report)); },
         LoadFailure(QStringLiteral("I couldn't load this report.")));
}

void ReportDetailViewModel::show(ReportDetail report)
{
    _report = std::move(report);
    emit changed();
}

bool ReportDetailViewModel::quiet() const
{
    // No report, or one without its body, is not quiet: contentMissing covers the second case.
    // Quiet means a body is there and none of the five sections would be shown.
    if (!_report || !_report->report)
        return false;
    const auto& r = *_report->report;
    return !whatImSeeingShown(r) && !whereYouStandShown(r) && !whatMovedShown(r) && !whoElseShown(r) && !r.whatIdDoNextWeek;
}

// The order of the blocks is the order on the page, and the page tells the sections apart by
// "kind". A section with nothing to say is left out altogether rather than added empty.
QVariantList ReportDetailViewModel::sections() const
{
    QVariantList out;
    if (!_report || !_report->report)
        return out;
    const auto& r = *_report->report;
    // Read once, so the goals of one build are all measured against the same moment.
    const QDateTime now = _clock();
    if (whatImSeeingShown(r)) {
        out << QVariantMap{{QStringLiteral("kind"), QStringLiteral("seeing")},
                           {QStringLiteral("label"), QStringLiteral("What I am seeing")},
                           {QStringLiteral("headline"), r.whatImSeeing->headline.value_or(QString()).trimmed()},
                           {QStringLiteral("bullets"), reportTextList(r.whatImSeeing->bullets)}};
    }
    if (whereYouStandShown(r)) {
        QVariantList goals;
        for (const auto& g : r.whereYouStand->goals) {
            const QString days = ReportFormat::daysToHorizonLabel(g, now);
            // Without a metric name the line stays empty even if a target is set: a target of 40
            // with no name shows nothing here, though metricLine() alone would give "Target: 40".
            goals << QVariantMap{{QStringLiteral("goalId"), g.goalId},
                                 {QStringLiteral("name"), g.name},
                                 {QStringLiteral("statusLabel"), g.statusLabel},
                                 {QStringLiteral("tone"), ReportFormat::goalStatusTone(g.status)},
                                 {QStringLiteral("metricLine"), g.metricName.isEmpty() ? QString() : ReportFormat::metricLine(g)},
                                 {QStringLiteral("daysLabel"), days}};
        }
        out << QVariantMap{{QStringLiteral("kind"), QStringLiteral("stand")},
                           {QStringLiteral("label"), QStringLiteral("Where you stand")},
                           {QStringLiteral("goals"), goals}};
    }
    if (whatMovedShown(r)) {
        QVariantList notes;
        for (const auto& n : r.whatMoved->notes)
            notes << QVariantMap{{QStringLiteral("id"), n.id},
                                 {QStringLiteral("title"), n.title},
                                 {QStringLiteral("snippet"), n.snippet.value_or(QString()).trimmed()}};
        QVariantList mentions;
        for (const auto& m : r.whatMoved->mentions) {
            // Trimmed once and used for both the text and its tone. A missing sentiment becomes an
            // empty text, which sentimentTone() answers with "info".
            const QString sentiment = m.sentiment.value_or(QString()).trimmed();
            mentions << QVariantMap{{QStringLiteral("conversationId"), m.conversationId},
                                    {QStringLiteral("title"), m.title},
                                    {QStringLiteral("snippet"), m.snippet.trimmed()},
                                    {QStringLiteral("sentiment"), sentiment},
                                    {QStringLiteral("tone"), ReportFormat::sentimentTone(sentiment)}};
        }
        out << QVariantMap{{QStringLiteral("kind"), QStringLiteral("moved")},
                           {QStringLiteral("label"), QStringLiteral("What moved this period")},
                           {QStringLiteral("notes"), notes},
                           {QStringLiteral("mentions"), mentions},
                           {QStringLiteral("counters"), ReportFormat::countersLine(*r.whatMoved)}};
    }
    if (whoElseShown(r)) {
        QVariantList subjects;
        for (const auto& t : r.whoElseMoved->touchedSubjects)
            subjects << QVariantMap{{QStringLiteral("name"), t.subjectName},
                                    {QStringLiteral("relationshipLabel"), ReportFormat::relationshipLabel(t.relationship)},
                                    {QStringLiteral("relationshipTone"), ReportFormat::relationshipTone(t.relationship)},
                                    {QStringLiteral("headline"), t.briefHeadline.value_or(QString()).trimmed()},
                                    {QStringLiteral("bullets"), reportTextList(t.briefBullets)},
                                    {QStringLiteral("untracked"), t.untracked}};
        out << QVariantMap{{QStringLiteral("kind"), QStringLiteral("who")},
                           {QStringLiteral("label"), ReportFormat::whoElseLabel(r.whoElseMoved->framing)},
                           {QStringLiteral("subjects"), subjects}};
    }
    // Unlike the other sections this one is tested for presence only, here and in quiet(): with no
    // actions in it, it is still added, with an empty list.
    if (r.whatIdDoNextWeek) {
        QVariantList actions;
        for (const auto& a : r.whatIdDoNextWeek->actions)
            actions << QVariantMap{{QStringLiteral("title"), a.title},
                                   {QStringLiteral("rationale"), a.rationale.trimmed()},
                                   {QStringLiteral("chip"), ReportFormat::actionChipText(a.tone)},
                                   {QStringLiteral("tone"), ReportFormat::actionChipTone(a.tone)}};
        out << QVariantMap{{QStringLiteral("kind"), QStringLiteral("next")},
                           {QStringLiteral("label"), ReportFormat::whatNextLabel(_report->period)},
                           {QStringLiteral("actions"), actions}};
    }
    return out;
}

QString ReportDetailViewModel::footer() const
{
    // The age is worked out when the footer is read, so it moves on only when changed makes the
    // page read it again.
    return _report ? QStringLiteral("Generated ") + ReportFormat::timeAgo(_report->generatedAt, _clock()) : QString();
}

// Shared by notes and mentions: an empty id opens nothing, otherwise the route is the first part
// followed by the id.
void ReportDetailViewModel::openPath(const QString& first, const QString& id)
{
    if (!id.isEmpty())
        emit pushRoute(UrlPath::join({first, id}));
}

// The id goes into a query, so it is percent-encoded: "a&b" becomes "a%26b" and can't begin a
// second parameter. The encoded bytes are plain ASCII, so reading them as Latin-1 loses nothing.
void ReportDetailViewModel::openGoal(const QString& goalId)
{
    // The app has no page of one goal: the card opens the goals page, naming the goal as the
    // strategy page's goal rows do.
    if (!goalId.isEmpty())
        emit pushRoute(QStringLiteral("/goals?id=") + QString::fromLatin1(QUrl::toPercentEncoding(goalId)));
}
void ReportDetailViewModel::openNote(const QString& noteId) { openPath(QStringLiteral("notes"), noteId); }
void ReportDetailViewModel::openMention(const QString& conversationId)
{
    openPath(QStringLiteral("conversation"), conversationId);
}

void ReportDetailViewModel::startTracking(const QString& subjectName)
{
    // The name is trimmed because it stands in the middle of a sentence: "  River Ward " gives
    // "Start tracking River Ward closely — ". A name of spaces alone opens no chat.
    const QString name = subjectName.trimmed();
    if (name.isEmpty())
        return;
    ConversationHandoff handoff;
    handoff.initialDraft = QStringLiteral("Start tracking ") + name + QStringLiteral(" closely — ");
    // The hand-off travels as a QVariant beside the route, so the draft never has to fit into the
    // path.
    emit pushRouteWith(QStringLiteral("/conversation/new"), QVariant::fromValue(handoff));
}

// The keys keep the order in which they are set here, as ordered_json does. The two optional texts
// are left out when missing or blank; the test looks at the trimmed text, but the value is written
// as it came.
std::optional<ordered_json> ReportDetailViewModel::serialize() const
{
    if (!_report)
        return std::nullopt;
    ordered_json j = ordered_json::object();
    j["id"] = Json::sstr(_report->id);
    j["title"] = Json::sstr(_report->title);
    j["kind"] = Json::sstr(ReportEnums::kindName(_report->kind));
    j["period"] = Json::sstr(ReportEnums::periodName(_report->period));
    if (_report->periodLabel && !_report->periodLabel->trimmed().isEmpty())
        j["periodLabel"] = Json::sstr(*_report->periodLabel);
    if (_report->anchorSubjectName && !_report->anchorSubjectName->trimmed().isEmpty())
        j["anchorSubjectName"] = Json::sstr(*_report->anchorSubjectName);
    j["generatedAt"] = Json::sstr(_report->generatedAt.toString(Qt::ISODateWithMs));
    return j;
}

void ReportDetailViewModel::bindScreenContext(SingleEntityScreenContext* context)
{
    // A null context is ignored. Otherwise the callback serializes at the time it is called, so
    // binding before the load is enough: it gives nothing until a report is there and the current
    // one afterwards.
    if (!context)
        return;
    // The context is the page's, so it never outlives this view model's page.
    context->setSerializer(this, [this] { return serialize(); });
}
