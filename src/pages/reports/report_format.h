#pragma once
// The words and tones of the reports pages: each face's texts, the strip rows of a subject or goal
// card, the grouping of subjects by state and district, and the labels, tones and ages of a
// report's sections. Plain functions, tested as tables.
#include "models/reports/report_detail.h"
#include "models/reports/reports_list.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace ReportFormat {

// One face of the reports page.
struct FaceTexts {
    QString kind;  // "subjects", "goals", "mentions", "socialMedia"
    QString title;
    QString introKey;
    QString capability;  // empty for the periodic faces
    QString emptyText;
    QString introBody;
    QString introExample;
};
// The face of a kind name; an unknown name reads as "subjects".
FaceTexts faceOf(const QString& kind);

QString humanCategory(const QString& category);

// "12 Subjects", "1 Subject".
QString subjectCountLabel(int count);
// The "Older reports" summary: "None yet", "1 older report in the archive", "3 older reports in the archive".
QString olderSummary(qint64 count);

// The strip rows of a card: {label, summary, active, chevron, reportId}.
QVariantList stripRowsOf(const std::optional<ReportSlot>& yesterday, const std::optional<ReportSlot>& lastWeek,
                         const std::optional<ReportSlot>& lastMonth, qint64 olderCount);
// A card: {id, title, subtitle, color, strips}.
QVariantMap subjectCard(const SubjectReportRow& row);
QVariantMap goalCard(const GoalReportRow& row);

// Subjects grouped by state, then district ("Other" for a missing one), in plain string order;
// the rows with neither stay apart, in server order.
struct RegionGrouping {
    // state -> district -> row indices into the subjects list, each in server order
    QMap<QString, QMap<QString, QList<int>>> states;
    QList<int> plain;
};
RegionGrouping groupByRegion(const QList<SubjectReportRow>& subjects);

// ----- the report page -----

QString timeAgo(const QDateTime& then, const QDateTime& now);
// "10d to go", "today", "overdue 3d", or empty when there is no day count.
QString daysToHorizonLabel(const GoalProgressItem& goal, const QDateTime& now);
QString formatNumber(double value);
QString metricLine(const GoalProgressItem& goal);
QString goalStatusTone(const QString& status);
QString sentimentTone(const QString& sentiment);
QString relationshipLabel(const QString& relationship);
QString relationshipTone(const QString& relationship);
QString whoElseLabel(WhoElseMovedFraming framing);
QString whatNextLabel(ReportPeriod period);
QString actionChipText(NextWeekActionTone tone);
QString actionChipTone(NextWeekActionTone tone);
QString countersLine(const WhatMoved& moved);

}  // namespace ReportFormat
