#include "models/reports/reports_list.h"

#include "utils/app_clock.h"

namespace {
template <typename T>
QList<T> reportRowsOf(const ordered_json* value)
{
    QList<T> out;
    if (!value || !value->is_array())
        return out;
    for (const auto& v : *value)
        if (v.is_object())
            out << T::fromJson(v);
    return out;
}

std::optional<ReportSlot> reportSlotOf(const ordered_json& j, std::string_view key)
{
    if (const auto* s = ReportJson::section(j, key))
        return ReportSlot::fromJson(*s);
    return std::nullopt;
}

// A number truncated; anything else, a numeric text included, is 0.
qint64 olderCountOf(const ordered_json& j)
{
    const auto* f = Json::field(j, "olderCount");
    if (!f || !f->is_number())
        return 0;
    return Json::asInt(*f).value_or(0);
}
}  // namespace

SubjectRegion SubjectRegion::fromJson(const ordered_json& j)
{
    return {ReportJson::optText(j, "state"), ReportJson::optText(j, "district")};
}

ReportSlot ReportSlot::fromJson(const ordered_json& j)
{
    (void)ReportJson::optText(j, "periodLabel");
    (void)ReportJson::date(j, "generatedAt");
    return {ReportJson::text(j, "id"), ReportJson::text(j, "summary")};
}

void LatestReports::readLatest(const ordered_json& j)
{
    yesterday = reportSlotOf(j, "yesterday");
    lastWeek = reportSlotOf(j, "lastWeek");
    lastMonth = reportSlotOf(j, "lastMonth");
    olderCount = olderCountOf(j);
}

SubjectReportRow SubjectReportRow::fromJson(const ordered_json& j)
{
    SubjectReportRow r;
    r.subjectId = ReportJson::text(j, "subjectId");
    r.subjectName = ReportJson::text(j, "subjectName");
    r.subjectCategory = ReportJson::text(j, "subjectCategory");
    if (const auto* region = ReportJson::section(j, "region"))
        r.region = SubjectRegion::fromJson(*region);
    r.readLatest(j);
    return r;
}

GoalReportRow GoalReportRow::fromJson(const ordered_json& j)
{
    GoalReportRow r;
    r.goalId = ReportJson::text(j, "goalId");
    r.goalName = ReportJson::text(j, "goalName");
    r.anchorSubjectName = ReportJson::text(j, "anchorSubjectName");
    r.readLatest(j);
    return r;
}

ReportListItem ReportListItem::fromJson(const ordered_json& j)
{
    ReportListItem item;
    item.id = ReportJson::text(j, "id");
    item.period = ReportEnums::periodFromText(ReportJson::optText(j, "period").value_or(QString()));
    // Read for their types only.
    (void)ReportJson::optText(j, "goalId");
    (void)ReportJson::optText(j, "periodLabel");
    return item;
}

ReportGroup ReportGroup::fromJson(const ordered_json& j)
{
    return {ReportJson::text(j, "subjectId"), reportRowsOf<ReportListItem>(Json::field(j, "reports"))};
}

const ReportsListResponse& ReportsListResponse::empty()
{
    static const ReportsListResponse none;
    return none;
}

ReportsListResponse ReportsListResponse::fromJson(const ordered_json& j)
{
    ReportsListResponse r;
    r.subjects = reportRowsOf<SubjectReportRow>(Json::field(j, "subjects"));
    r.goals = reportRowsOf<GoalReportRow>(Json::field(j, "goals"));
    // "groups" stands in only for a missing or null "subjectGroups", never for one of another type.
    const auto* subjectGroups = Json::field(j, "subjectGroups");
    r.subjectGroups = reportRowsOf<ReportGroup>(subjectGroups ? subjectGroups : Json::field(j, "groups"));
    r.goalGroups = reportRowsOf<ReportGroup>(Json::field(j, "goalGroups"));
    return r;
}
