#include "models/reports/report_detail.h"

#include "models/wire_words.h"
#include "utils/app_clock.h"

namespace {
constexpr WireWords::Word<ReportKind> kKindWords[]{{ReportKind::subject, "subject"}, {ReportKind::goal, "goal"}};
constexpr WireWords::Word<ReportPeriod> kPeriodWords[]{{ReportPeriod::daily, "daily"},
                                                       {ReportPeriod::weekly, "weekly"},
                                                       {ReportPeriod::monthly, "monthly"},
                                                       {ReportPeriod::lifetime, "lifetime"}};
constexpr WireWords::Word<WhatImSeeingSource> kSourceWords[]{{WhatImSeeingSource::subjectBriefWeekly, "subject-brief-weekly"},
                                                             {WhatImSeeingSource::subjectBriefMonthly, "subject-brief-monthly"},
                                                             {WhatImSeeingSource::subjectBriefLifetime, "subject-brief-lifetime"},
                                                             {WhatImSeeingSource::absent, "absent"}};
constexpr WireWords::Word<WhoElseMovedFraming> kFramingWords[]{
    {WhoElseMovedFraming::whoElseMoved, "who-else-moved"},
    {WhoElseMovedFraming::whatYourDependenciesDid, "what-your-dependencies-did"}};
constexpr WireWords::Word<NextWeekActionTone> kToneWords[]{{NextWeekActionTone::critical, "critical"},
                                                           {NextWeekActionTone::warning, "warning"},
                                                           {NextWeekActionTone::info, "info"},
                                                           {NextWeekActionTone::success, "success"},
                                                           {NextWeekActionTone::neutral, "neutral"}};

// A word compared as sent; an absent one (or another type's text) matches none.
template <typename E, std::size_t N>
E sentWord(const WireWords::Word<E> (&words)[N], const std::optional<QString>& text, E fallback)
{
    return text ? WireWords::valueOf(words, *text, fallback) : fallback;
}
}  // namespace

namespace ReportEnums {
QString kindName(ReportKind kind) { return WireWords::wordOf(kKindWords, kind, "unknown"); }

QString periodName(ReportPeriod period) { return WireWords::wordOf(kPeriodWords, period, "unknown"); }

ReportKind kindFromListText(const QString& text) { return WireWords::valueOf(kKindWords, text.toLower(), ReportKind::unknown); }

ReportPeriod periodFromText(const QString& text)
{
    return WireWords::valueOf(kPeriodWords, text.toLower(), ReportPeriod::unknown);
}
}  // namespace ReportEnums

namespace ReportJson {
QString text(const ordered_json& j, std::string_view key) { return Json::string(j, key); }

std::optional<QString> optText(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f)
        return std::nullopt;
    if (!f->is_string())
        throw Json::FormatError("type error: \"" + std::string(key) + "\" must be a string, got " + f->type_name());
    return Json::qstr(f->get_ref<const std::string&>());
}

std::optional<QDateTime> date(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f || !f->is_string() || f->get_ref<const std::string&>().empty())
        return std::nullopt;
    return Json::parseDateTime(Json::qstr(f->get_ref<const std::string&>()));
}

std::optional<qint64> integer(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f)
        return std::nullopt;
    if (f->is_number())
        return Json::asInt(*f);
    if (f->is_string()) {
        bool ok = false;
        const qint64 n = Json::qstr(f->get_ref<const std::string&>()).trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

std::optional<double> real(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f)
        return std::nullopt;
    if (f->is_number())
        return f->get<double>();
    if (f->is_string()) {
        bool ok = false;
        const double d = Json::qstr(f->get_ref<const std::string&>()).trimmed().toDouble(&ok);
        if (!ok)
            throw Json::FormatError("format error: \"" + std::string(key) + "\" is not a number");
        return d;
    }
    return std::nullopt;
}

QStringList texts(const ordered_json& j, std::string_view key)
{
    QStringList out;
    for (const auto& v : Json::list(j, key))
        if (v.is_string())
            out << Json::qstr(v.get_ref<const std::string&>());
    return out;
}

const ordered_json* section(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    return f && f->is_object() ? f : nullptr;
}
}  // namespace ReportJson

namespace {
template <typename T>
QList<T> reportObjectsOf(const ordered_json& j, std::string_view key)
{
    QList<T> out;
    for (const auto& v : Json::list(j, key))
        if (v.is_object())
            out << T::fromJson(v);
    return out;
}

template <typename T>
std::optional<T> reportSectionOf(const ordered_json& j, std::string_view key)
{
    if (const auto* s = ReportJson::section(j, key))
        return T::fromJson(*s);
    return std::nullopt;
}

// The detail rule of a period: a text lower-cased and matched, anything else unknown.
ReportPeriod detailPeriodOf(const ordered_json& j)
{
    const auto* f = Json::field(j, "period");
    if (!f || !f->is_string())
        return ReportPeriod::unknown;
    return ReportEnums::periodFromText(Json::qstr(f->get_ref<const std::string&>()));
}
}  // namespace

bool WhatImSeeing::hasContent() const { return (headline && !headline->trimmed().isEmpty()) || !bullets.isEmpty(); }

WhatImSeeing WhatImSeeing::fromJson(const ordered_json& j)
{
    WhatImSeeing w;
    w.source = sentWord(kSourceWords, ReportJson::optText(j, "source"), WhatImSeeingSource::unknown);
    w.headline = ReportJson::optText(j, "headline");
    w.bullets = ReportJson::texts(j, "bullets");
    return w;
}

GoalProgressItem GoalProgressItem::fromJson(const ordered_json& j)
{
    GoalProgressItem g;
    g.goalId = ReportJson::text(j, "goalId");
    g.name = ReportJson::text(j, "name");
    g.metricName = ReportJson::text(j, "metricName");
    g.metricUnit = ReportJson::optText(j, "metricUnit");
    g.targetValue = ReportJson::real(j, "targetValue");
    g.targetDescription = ReportJson::optText(j, "targetDescription");
    if (Json::field(j, "status"))
        g.status = ReportJson::text(j, "status");
    g.statusLabel = ReportJson::text(j, "statusLabel");
    g.horizonEnd = ReportJson::optText(j, "horizonEnd");
    g.daysToHorizon = ReportJson::integer(j, "daysToHorizon");
    return g;
}

WhereYouStand WhereYouStand::fromJson(const ordered_json& j) { return {reportObjectsOf<GoalProgressItem>(j, "goals")}; }

WhatMovedNote WhatMovedNote::fromJson(const ordered_json& j)
{
    return {ReportJson::text(j, "id"), ReportJson::text(j, "title"), ReportJson::optText(j, "snippet")};
}

WhatMovedMention WhatMovedMention::fromJson(const ordered_json& j)
{
    return {ReportJson::text(j, "conversationId"), ReportJson::text(j, "title"), ReportJson::text(j, "snippet"),
            ReportJson::optText(j, "sentiment")};
}

bool WhatMoved::isEmpty() const
{
    return notes.isEmpty() && mentions.isEmpty() && pendingActionsResolved.value_or(0) == 0 && tasksCompleted.value_or(0) == 0;
}

WhatMoved WhatMoved::fromJson(const ordered_json& j)
{
    WhatMoved w;
    w.notes = reportObjectsOf<WhatMovedNote>(j, "notes");
    w.mentions = reportObjectsOf<WhatMovedMention>(j, "mentions");
    w.pendingActionsResolved = ReportJson::integer(j, "pendingActionsResolved");
    w.tasksCompleted = ReportJson::integer(j, "tasksCompleted");
    return w;
}

TouchedSubjectActivity TouchedSubjectActivity::fromJson(const ordered_json& j)
{
    TouchedSubjectActivity t;
    t.subjectName = ReportJson::text(j, "subjectName");
    if (Json::field(j, "relationship"))
        t.relationship = ReportJson::text(j, "relationship");
    t.briefHeadline = ReportJson::optText(j, "briefHeadline");
    t.briefBullets = ReportJson::texts(j, "briefBullets");
    const auto* untracked = Json::field(j, "untracked");
    t.untracked = untracked && untracked->is_boolean() && untracked->get<bool>();
    return t;
}

WhoElseMoved WhoElseMoved::fromJson(const ordered_json& j)
{
    WhoElseMoved w;
    w.framing = sentWord(kFramingWords, ReportJson::optText(j, "framing"), WhoElseMovedFraming::whoElseMattered);
    w.touchedSubjects = reportObjectsOf<TouchedSubjectActivity>(j, "touchedSubjects");
    return w;
}

NextWeekAction NextWeekAction::fromJson(const ordered_json& j)
{
    NextWeekAction a;
    a.title = ReportJson::text(j, "title");
    a.rationale = ReportJson::text(j, "rationale");
    a.tone = sentWord(kToneWords, ReportJson::optText(j, "tone"), NextWeekActionTone::unknown);
    return a;
}

WhatIdDoNext WhatIdDoNext::fromJson(const ordered_json& j) { return {reportObjectsOf<NextWeekAction>(j, "actions")}; }

SubjectReport SubjectReport::fromJson(const ordered_json& j)
{
    // Read for their types: a wrong one fails the report as any optional text does.
    (void)ReportJson::optText(j, "periodLabel");
    SubjectReport r;
    r.whatImSeeing = reportSectionOf<WhatImSeeing>(j, "whatImSeeing");
    r.whereYouStand = reportSectionOf<WhereYouStand>(j, "whereYouStand");
    r.whatMoved = reportSectionOf<WhatMoved>(j, "whatMoved");
    r.whoElseMoved = reportSectionOf<WhoElseMoved>(j, "whoElseMoved");
    r.whatIdDoNextWeek = reportSectionOf<WhatIdDoNext>(j, "whatIdDoNextWeek");
    return r;
}

ReportDetail ReportDetail::fromJson(const ordered_json& j) { return fromJson(j, AppClock::now()); }

ReportDetail ReportDetail::fromJson(const ordered_json& j, const QDateTime& now)
{
    ReportDetail d;
    d.id = ReportJson::text(j, "id");
    d.title = ReportJson::text(j, "title");
    const auto kind = ReportJson::optText(j, "kind");
    d.kind = kind && kind->toLower() == u"goal" ? ReportKind::goal : ReportKind::subject;
    d.anchorSubjectName = ReportJson::optText(j, "anchorSubjectName");
    d.period = detailPeriodOf(j);
    d.periodLabel = ReportJson::optText(j, "periodLabel");
    d.generatedAt = ReportJson::date(j, "generatedAt").value_or(now);
    (void)ReportJson::optText(j, "anchorSubjectId");
    if (const auto* available = Json::field(j, "anchorPrimitiveAvailable"); available && !available->is_boolean())
        throw Json::FormatError("type error: \"anchorPrimitiveAvailable\" must be a boolean");
    if (const auto* body = ReportJson::section(j, "report"))
        d.report = SubjectReport::fromJson(*body);
    return d;
}
