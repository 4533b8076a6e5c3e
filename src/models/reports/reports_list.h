#pragma once
// The answer of GET "/reports": the latest report of each period per operated subject and per
// goal, and every report grouped per subject and per goal. Keys read as optional text ("state",
// "district", a slot's "periodLabel", an item's "goalId", "period" and "periodLabel") fail the
// whole response (Json::FormatError) when they hold another type; everything else degrades.
#include "models/reports/report_detail.h"

#include <QList>
#include <QString>
#include <optional>

struct SubjectRegion {
    std::optional<QString> state;
    std::optional<QString> district;
    static SubjectRegion fromJson(const ordered_json& j);
};

struct ReportSlot {
    QString id;
    QString summary;
    static ReportSlot fromJson(const ordered_json& j);
};

// The latest report of each period and the count of older ones: what a subject's row and a
// goal's row both carry.
struct LatestReports {
    std::optional<ReportSlot> yesterday;
    std::optional<ReportSlot> lastWeek;
    std::optional<ReportSlot> lastMonth;
    qint64 olderCount = 0;

protected:
    void readLatest(const ordered_json& j);
};

struct SubjectReportRow : LatestReports {
    QString subjectId;
    QString subjectName;
    QString subjectCategory;
    std::optional<SubjectRegion> region;
    static SubjectReportRow fromJson(const ordered_json& j);
};

struct GoalReportRow : LatestReports {
    QString goalId;
    QString goalName;
    QString anchorSubjectName;
    static GoalReportRow fromJson(const ordered_json& j);
};

struct ReportListItem {
    QString id;
    ReportPeriod period = ReportPeriod::unknown;
    static ReportListItem fromJson(const ordered_json& j);
};

struct ReportGroup {
    QString subjectId;
    QList<ReportListItem> reports;
    static ReportGroup fromJson(const ordered_json& j);
};

struct ReportsListResponse {
    QList<SubjectReportRow> subjects;
    QList<GoalReportRow> goals;
    QList<ReportGroup> subjectGroups;
    QList<ReportGroup> goalGroups;
    // The same list as subjectGroups: what the latest-report search reads.
    const QList<ReportGroup>& groups() const { return subjectGroups; }
    bool isEmpty() const { return subjects.isEmpty() && goals.isEmpty() && subjectGroups.isEmpty() && goalGroups.isEmpty(); }
    static const ReportsListResponse& empty();
    static ReportsListResponse fromJson(const ordered_json& j);
};
