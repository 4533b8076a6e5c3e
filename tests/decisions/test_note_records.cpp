// Reading and writing notes and playbook entries, the previews and ages (the clock given), the
// tag normalisation, and the note page's default title and tag splitting.
#include "models/note.h"
#include "models/strict_json.h"
#include "pages/notes/note_detail_view_model.h"
#include "services/note_service.h"
#include "test_main.h"
#include "utils/app_clock.h"

#include <QtTest/QtTest>

namespace {
// Wraps the caller's JSON members in braces and adds two valid dates after them, so a case spells
// out only what it is about. The comma before createdAt is fixed: fields must hold at least one
// member and no trailing comma, or the text is not JSON.
QByteArray noteWithDates(const char* fields)
{
    return QByteArray("{") + fields + R"(,"createdAt":"2026-12-17T11:00:00Z","updatedAt":"2026-12-17T11:00:00Z"})";
}
}  // namespace

class NoteRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void noteReadsAndWrites()
    {
        // The subjectId and the numeric metadata neither make the read fail nor come back in the
        // written text below. Absent owner, user and tags are written as empty values instead of
        // being left out.
        const Note n = Note::fromJson(
            Json::parse(noteWithDates(R"("id":"n1","title":"T","content":"C","subjectId":"s","metadata":3)")));
        QVERIFY(n.tags.isEmpty());
        QVERIFY(!n.isPrivate);
        // Compared as bytes, so member order counts and so does the time format: 11:00:00Z is
        // read, 11:00:00.000Z is written.
        QCOMPARE(Json::dump(n.toJson()),
                 QByteArray(R"({"id":"n1","title":"T","content":"C","ownerId":"","userId":"","tags":[],"isPrivate":false,)"
                            R"("createdAt":"2026-12-17T11:00:00.000Z","updatedAt":"2026-12-17T11:00:00.000Z"})"));
    }

    void malformedNotesFail_data()
    {
        QTest::addColumn<QByteArray>("json");
        // The first two rows write their own dates, because the helper would supply the valid ones
        // whose absence or bad form is tested here.
        QTest::newRow("no createdAt") << QByteArray(R"({"id":"n","updatedAt":"2026-12-17T11:00:00Z"})");
        QTest::newRow("unreadable updatedAt") << QByteArray(R"({"createdAt":"2026-12-17T11:00:00Z","updatedAt":"soon"})");
        QTest::newRow("title a number") << noteWithDates(R"("title":4)");
        QTest::newRow("a tag not a string") << noteWithDates(R"("tags":["a",1])");
        QTest::newRow("tags an object") << noteWithDates(R"("tags":{})");
        QTest::newRow("isPrivate a string") << noteWithDates(R"("isPrivate":"yes")");
    }
    void malformedNotesFail()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(ModelParseError, Note::fromJson(Json::parse(json)));
    }

    void previewAndAge_data()
    {
        QTest::addColumn<int>("secondsAgo");
        QTest::addColumn<QString>("age");
        QTest::newRow("59 s") << 59 << "Just now";
        QTest::newRow("61 s") << 61 << "1m ago";
        // Ages round down: 7300 s is 2 h and 100 s, giving "2h ago", and 25 h gives one whole day.
        QTest::newRow("2 h") << 7300 << "2h ago";
        QTest::newRow("25 h") << 25 * 3600 << "1d ago";
        // A negative value puts createdAt two minutes after the given clock, at 12:02; the age
        // must not come out negative.
        QTest::newRow("in the future") << -120 << "Just now";
    }
    void previewAndAge()
    {
        QFETCH(int, secondsAgo);
        const QDateTime now = QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
        Note n;
        n.createdAt = now.addSecs(-secondsAgo);
        // QTEST compares with the current row's "age" column, so that column needs no QFETCH.
        QTEST(n.formattedCreatedAt(now), "age");
    }

    void contentPreviewCutsAt100()
    {
        Note n;
        // 100 characters is the longest content shown whole. The 101st is replaced by three dots,
        // which makes the preview 103 characters long.
        n.content = QString(100, QLatin1Char('a'));
        QCOMPARE(n.contentPreview(), n.content);
        n.content += QLatin1Char('b');
        QCOMPARE(n.contentPreview(), QString(100, QLatin1Char('a')) + QStringLiteral("..."));
    }

    void playbookEntries_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("subjectId");
        QTest::addColumn<QString>("subjectName");
        QTest::addColumn<bool>("hasFrom");
        QTest::addColumn<bool>("hasUntil");
        QTest::addColumn<QString>("tag");
        // In these rows "-" stands for an absent optional, matching the value_or() calls in the
        // test. The name loses its outer spaces, and the playbook tag is found although it is
        // second.
        QTest::newRow("whole")
            << noteWithDates(R"("tags":["work","playbook:business"],"subjectId":"s1","metadata":{"subjectName":"  Shop ",)"
                             R"("validity":{"from":"2026-12-01T00:00:00Z","until":"2027-01-01T00:00:00Z"}})")
            << "s1"
            << "Shop" << true << true << "playbook:business";
        QTest::newRow("metadata a string") << noteWithDates(R"("tags":["playbook:x"],"metadata":"m")") << "-"
                                           << "-" << false << false << "playbook:x";
        // An unreadable validity date leaves the optional empty, whereas an unreadable updatedAt
        // makes reading a Note throw.
        QTest::newRow("validity not a date")
            << noteWithDates(R"("tags":["playbook:x"],"metadata":{"validity":{"from":"soon"}})") << "-"
            << "-" << false << false << "playbook:x";
        // A name of blanks and an empty subject both count as absent, and the tag prefix is
        // matched with its case, so "Playbook:x" is no playbook tag.
        QTest::newRow("blank name, empty subject")
            << noteWithDates(R"("tags":["Playbook:x"],"subjectId":"","metadata":{"subjectName":"  "})") << "-"
            << "-" << false << false << "-";
    }
    void playbookEntries()
    {
        QFETCH(QByteArray, json);
        const auto e = PlaybookNoteEntry::fromJson(Json::parse(json));
        QTEST(e.subjectId.value_or(QStringLiteral("-")), "subjectId");
        QTEST(e.subjectName.value_or(QStringLiteral("-")), "subjectName");
        QTEST(e.from.has_value(), "hasFrom");
        QTEST(e.until.has_value(), "hasUntil");
        QTEST(e.playbookTag().value_or(QStringLiteral("-")), "tag");
    }

    void tagNormalisation_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("sent");
        // " Work" is trimmed and lower-cased to "work", which makes the second entry a duplicate;
        // the empty one is dropped.
        QTest::newRow("blank, case, duplicates") << QStringList{" Work", "work", "", "Ideas "} << QStringList{"work", "ideas"};
        QTest::newRow("first seen order") << QStringList{"b", "A", "a", "B"} << QStringList{"b", "a"};
        QTest::newRow("only blanks") << QStringList{"  ", ""} << QStringList{};
    }
    void tagNormalisation()
    {
        QFETCH(QStringList, given);
        QTEST(NoteService::normalizeTags(given), "sent");
    }

    void detailsDialogHelpers()
    {
        // Splitting trims and drops blank pieces but keeps case, so "Work" and "work" both stay,
        // unlike in normalizeTags().
        QCOMPARE(NoteDetailViewModel::splitTags(QStringLiteral(" Work, work, , Ideas ")), (QStringList{"Work", "work", "Ideas"}));
        NoteDetailViewModel vm;
        // A local time with different month and day, so 03-04-26 proves that the month comes
        // first. The expected seconds are computed from the same value, which keeps the check
        // independent of the time zone.
        const QDateTime now(QDate(2026, 3, 4), QTime(9, 5, 7));
        vm.setClockForTesting([now] { return now; });
        QCOMPARE(vm.defaultTitle(), QStringLiteral("Untitled - 03-04-26 - ") + QString::number(now.toSecsSinceEpoch()));
    }
};

APP_TEST_CLASS(NoteRecordsTest)
#include "test_note_records.moc"
