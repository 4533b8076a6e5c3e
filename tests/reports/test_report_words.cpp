// Every word a report names its period, kind, brief source, framing and action tone with, read
// back from the wire: one row a word, and the ones that do not match.
#include "models/reports/report_detail.h"
#include "models/reports/reports_list.h"
#include "test_main.h"

#include <QtTest/QtTest>

namespace {
// Passed to each detail read below, so the result can't depend on the machine's clock. The list
// readers take no time.
const QDateTime kWordsNow(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);

// The enumeration the row's field reads into, as a number.
int readWord(const QString& field, const QString& word)
{
    // The JSON bodies need a std::string; kindFromListText takes the QString itself.
    const std::string w = Json::sstr(word);
    if (field == u"period")
        return int(ReportDetail::fromJson(ordered_json{{"period", w}}, kWordsNow).period);
    if (field == u"listPeriod")
        return int(ReportListItem::fromJson(ordered_json{{"period", w}}).period);
    // This goes straight to the word reader, so a listKind row checks the mapping but not the JSON
    // key that a list item takes its kind from.
    if (field == u"listKind")
        return int(ReportEnums::kindFromListText(word));
    // For "source" and "absent" this reads {"report":{"whatImSeeing":{"source":"absent"}}}. The
    // callers dereference the report and the section at once, so a section holding one field must
    // still be read as present.
    const auto report = [&](const char* section, ordered_json body) {
        return ReportDetail::fromJson(ordered_json{{"report", {{section, std::move(body)}}}}, kWordsNow).report;
    };
    if (field == u"source")
        return int(report("whatImSeeing", {{"source", w}})->whatImSeeing->source);
    if (field == u"framing")
        return int(report("whoElseMoved", {{"framing", w}})->whoElseMoved->framing);
    // value(0) gives a default action when the list is empty, so an action dropped while reading
    // shows as a wrong tone, not as an index out of range.
    if (field == u"tone")
        return int(report("whatIdDoNextWeek", {{"actions", ordered_json::array({ordered_json{{"tone", w}}})}})
                       ->whatIdDoNextWeek->actions.value(0)
                       .tone);
    // Reached when no branch knows the field; a new field in the table needs its branch above.
    return -1;
}
}  // namespace

// Qt Test runs each test slot once per row of its _data twin. Q_OBJECT in a .cpp file is why the
// .moc is included at the end.
class ReportWordsTest : public QObject {
    Q_OBJECT
private slots:
    void words_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("value");
        // Field and word together name the row, since a word such as "lifetime" stands under two
        // fields.
        const auto row = [](const char* field, const char* word, int value) {
            QTest::addRow("%s %s", field, word) << QString::fromLatin1(field) << QString::fromLatin1(word) << value;
        };
        // Periods and list kinds are matched whatever their case, and a word outside the set reads
        // as unknown instead of failing.
        row("period", "daily", int(ReportPeriod::daily));
        row("period", "weekly", int(ReportPeriod::weekly));
        row("period", "Monthly", int(ReportPeriod::monthly));
        row("period", "LIFETIME", int(ReportPeriod::lifetime));
        row("period", "yearly", int(ReportPeriod::unknown));
        row("listPeriod", "WEEKLY", int(ReportPeriod::weekly));
        row("listPeriod", "lifetime", int(ReportPeriod::lifetime));
        row("listKind", "Subject", int(ReportKind::subject));
        row("listKind", "GOAL", int(ReportKind::goal));
        row("listKind", "memo", int(ReportKind::unknown));
        row("source", "subject-brief-weekly", int(WhatImSeeingSource::subjectBriefWeekly));
        row("source", "subject-brief-monthly", int(WhatImSeeingSource::subjectBriefMonthly));
        row("source", "subject-brief-lifetime", int(WhatImSeeingSource::subjectBriefLifetime));
        row("source", "absent", int(WhatImSeeingSource::absent));
        row("source", "Absent", int(WhatImSeeingSource::unknown));  // compared as sent
        row("framing", "who-else-moved", int(WhoElseMovedFraming::whoElseMoved));
        row("framing", "what-your-dependencies-did", int(WhoElseMovedFraming::whatYourDependenciesDid));
        row("framing", "who-else-mattered", int(WhoElseMovedFraming::whoElseMattered));
        // Tones are matched exactly, unlike periods: "critical" is known and "Critical" is not.
        row("tone", "critical", int(NextWeekActionTone::critical));
        row("tone", "warning", int(NextWeekActionTone::warning));
        row("tone", "info", int(NextWeekActionTone::info));
        row("tone", "success", int(NextWeekActionTone::success));
        row("tone", "neutral", int(NextWeekActionTone::neutral));
        row("tone", "Critical", int(NextWeekActionTone::unknown));
    }
    void words()
    {
        QFETCH(QString, field);
        QFETCH(QString, word);
        // QTEST finds the expected value by column name and needs the column's exact type, hence
        // the int casts in the table.
        QTEST(readWord(field, word), "value");
    }

    // The three periods and the archive count that a subject's row and a goal's row both read.
    void latestReports_data()
    {
        QTest::addColumn<bool>("goal");
        QTest::newRow("subject") << false;
        QTest::newRow("goal") << true;
    }
    void latestReports()
    {
        QFETCH(bool, goal);
        // A slot that isn't an object reads as no slot, and 4.9 is cut to 4, not rounded to 5.
        const ordered_json j{{"yesterday", {{"id", "d1"}}},
                             {"lastWeek", {{"id", "w1"}, {"summary", "Calm"}}},
                             {"lastMonth", "not a slot"},
                             {"olderCount", 4.9}};
        // Both branches convert to LatestReports because the two row types differ and the
        // conditional needs one type.
        const LatestReports latest = goal ? LatestReports(GoalReportRow::fromJson(j))
                                          : LatestReports(SubjectReportRow::fromJson(j));
        // QVERIFY leaves the test when it fails, so an empty slot is not dereferenced on the next
        // line.
        QVERIFY(latest.yesterday);
        QCOMPARE(latest.yesterday->id, QStringLiteral("d1"));
        QVERIFY(latest.lastWeek);
        QCOMPARE(latest.lastWeek->summary, QStringLiteral("Calm"));
        QVERIFY(!latest.lastMonth);
        QCOMPARE(latest.olderCount, qint64(4));
    }
};

APP_TEST_CLASS(ReportWordsTest)
#include "test_report_words.moc"
