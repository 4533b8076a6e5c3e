#pragma once
// One periodic report as the backend stores it: its metadata and the five-section body the
// assistant wrote. Reading is lenient about absent keys and stray array elements, strict where a
// key is read as optional text (another JSON type fails the whole report, Json::FormatError).
#include "models/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class ReportKind { subject, goal, unknown };
enum class ReportPeriod { daily, weekly, monthly, lifetime, unknown };

namespace ReportEnums {
QString kindName(ReportKind kind);
QString periodName(ReportPeriod period);
// The list records' rules: lower-cased, unlisted words give unknown.
ReportKind kindFromListText(const QString& text);
ReportPeriod periodFromText(const QString& text);
}  // namespace ReportEnums

// The shared readers of the report records (list and detail alike).
namespace ReportJson {
// Any present value in its text form; empty when absent.
QString text(const ordered_json& j, std::string_view key);
// Text or absent; another type throws Json::FormatError.
std::optional<QString> optText(const ordered_json& j, std::string_view key);
// A non-empty text parsed as an ISO-8601 date-time; anything else is absent.
std::optional<QDateTime> date(const ordered_json& j, std::string_view key);
// An integer stays, a real is truncated, a decimal text is parsed; anything else is none.
std::optional<qint64> integer(const ordered_json& j, std::string_view key);
// A real stays, an integer converts, a text is parsed (one that does not parse throws).
std::optional<double> real(const ordered_json& j, std::string_view key);
// The text elements of an array, in order; empty when not an array.
QStringList texts(const ordered_json& j, std::string_view key);
// The value when it is an object (a section is present only then).
const ordered_json* section(const ordered_json& j, std::string_view key);
}  // namespace ReportJson

enum class WhatImSeeingSource { subjectBriefWeekly, subjectBriefMonthly, subjectBriefLifetime, absent, unknown };

struct WhatImSeeing {
    WhatImSeeingSource source = WhatImSeeingSource::unknown;
    std::optional<QString> headline;
    QStringList bullets;
    // A non-empty headline (after trimming) or at least one bullet.
    bool hasContent() const;
    static WhatImSeeing fromJson(const ordered_json& j);
};

struct GoalProgressItem {
    QString goalId;
    QString name;
    QString metricName;
    std::optional<QString> metricUnit;
    std::optional<double> targetValue;
    std::optional<QString> targetDescription;
    QString status = QStringLiteral("active");
    QString statusLabel;
    std::optional<QString> horizonEnd;
    std::optional<qint64> daysToHorizon;
    static GoalProgressItem fromJson(const ordered_json& j);
};

struct WhereYouStand {
    QList<GoalProgressItem> goals;
    static WhereYouStand fromJson(const ordered_json& j);
};

struct WhatMovedNote {
    QString id;
    QString title;
    std::optional<QString> snippet;
    static WhatMovedNote fromJson(const ordered_json& j);
};

struct WhatMovedMention {
    QString conversationId;
    QString title;
    QString snippet;
    std::optional<QString> sentiment;
    static WhatMovedMention fromJson(const ordered_json& j);
};

struct WhatMoved {
    QList<WhatMovedNote> notes;
    QList<WhatMovedMention> mentions;
    std::optional<qint64> pendingActionsResolved;
    std::optional<qint64> tasksCompleted;
    bool isEmpty() const;
    static WhatMoved fromJson(const ordered_json& j);
};

enum class WhoElseMovedFraming { whoElseMoved, whatYourDependenciesDid, whoElseMattered };

struct TouchedSubjectActivity {
    QString subjectName;
    QString relationship = QStringLiteral("UNKNOWN");
    std::optional<QString> briefHeadline;
    QStringList briefBullets;
    bool untracked = false;
    static TouchedSubjectActivity fromJson(const ordered_json& j);
};

struct WhoElseMoved {
    WhoElseMovedFraming framing = WhoElseMovedFraming::whoElseMattered;
    QList<TouchedSubjectActivity> touchedSubjects;
    static WhoElseMoved fromJson(const ordered_json& j);
};

enum class NextWeekActionTone { critical, warning, info, success, neutral, unknown };

struct NextWeekAction {
    QString title;
    QString rationale;
    NextWeekActionTone tone = NextWeekActionTone::unknown;
    static NextWeekAction fromJson(const ordered_json& j);
};

struct WhatIdDoNext {
    QList<NextWeekAction> actions;
    static WhatIdDoNext fromJson(const ordered_json& j);
};

struct SubjectReport {
    std::optional<WhatImSeeing> whatImSeeing;
    std::optional<WhereYouStand> whereYouStand;
    std::optional<WhatMoved> whatMoved;
    std::optional<WhoElseMoved> whoElseMoved;
    std::optional<WhatIdDoNext> whatIdDoNextWeek;
    static SubjectReport fromJson(const ordered_json& j);
};

struct ReportDetail {
    QString id;
    QString title;
    ReportKind kind = ReportKind::subject;
    std::optional<QString> anchorSubjectName;
    ReportPeriod period = ReportPeriod::unknown;
    std::optional<QString> periodLabel;
    QDateTime generatedAt;
    std::optional<SubjectReport> report;
    // `now` stands in for an absent "generatedAt".
    static ReportDetail fromJson(const ordered_json& j, const QDateTime& now);
    static ReportDetail fromJson(const ordered_json& j);
};
