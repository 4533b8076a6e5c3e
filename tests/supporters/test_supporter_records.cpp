// The supporter records' wire form and the pure texts the pages show: defaults, kinds that fail
// the reading, key order, and the tables of slugs, durations, relative times and initials.
#include "clock_scope.h"
#include "config/brand_config.h"
#include "models/supporter/supporter.h"
#include "models/supporter/supporter_format.h"
#include "pages/supporter/mendara_card_page_view_model.h"
#include "pages/supporter/my_supporters_view_model.h"
#include "test_main.h"
#include "utils/app_clock.h"

#include <QtTest/QtTest>

namespace {

// The JSON type keeps keys in the order they were written, so the list shows the writer's own
// order, and the same keys in another order compare unequal. It is meant for objects: the elements
// of an array have no key, and asking for one throws.
std::vector<std::string> keysOf(const ordered_json& j)
{
    std::vector<std::string> out;
    for (auto it = j.begin(); it != j.end(); ++it)
        out.push_back(it.key());
    return out;
}

// True only for the reader's own format error. Another kind of exception leaves the function and
// fails the test, so a row needs well-formed JSON to try the reader and not the parser.
bool readFails(const char* text)
{
    try {
        EnrichedSupporter::fromJson(ordered_json::parse(text));
    } catch (const Json::FormatError&) {
        return true;
    }
    return false;
}

}  // namespace

// Qt Test runs a check once for each row of the slot of the same name ending in _data, and QFETCH
// finds a value by its column's name, so a renamed column must change in both. The slots share no
// members. What they do share is process-wide, the clock and the brand, and the two slots that
// touch it finish with it before they compare.
class SupporterRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives one wire text to both enumerations, so it also shows what the other makes of
    // a word it doesn't know: "FULL" is a level but no status, which leaves the status pending,
    // and "suspended" is a status but no level, which leaves the level regular.
    void enumerationsReadAnyCaseAndFallBack_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("status");
        QTest::newRow("upper") << "FULL"
                               << "SupportLevel.full"
                               << "SupporterStatus.pending";
        QTest::newRow("lower") << "full"
                               << "SupportLevel.full"
                               << "SupporterStatus.pending";
        QTest::newRow("sensitive") << "Sensitive"
                                   << "SupportLevel.sensitive"
                                   << "SupporterStatus.pending";
        QTest::newRow("status") << "suspended"
                                << "SupportLevel.regular"
                                << "SupporterStatus.suspended";
        QTest::newRow("empty") << ""
                               << "SupportLevel.regular"
                               << "SupporterStatus.pending";
        QTest::newRow("other") << "GOLD"
                               << "SupportLevel.regular"
                               << "SupporterStatus.pending";
    }
    void enumerationsReadAnyCaseAndFallBack()
    {
        QFETCH(QString, wire);
        QFETCH(QString, level);
        QFETCH(QString, status);
        QCOMPARE(SupportLevelExtension::name(SupportLevelExtension::fromApiValue(wire)), level);
        QCOMPARE(SupporterStatusExtension::name(SupporterStatusExtension::fromApiValue(wire)), status);
    }

    // An explicit null counts as missing, like the keys that aren't there: neither fails the
    // reading, and the fields checked below get their defaults.
    void supporterDefaults()
    {
        // The clock is set only for the reading, as the scope ends with the lambda. The JSON has
        // no createdAt, so the date checked at the end comes from this clock and not from the day
        // of the run.
        const auto s = [] {
            ClockScope at(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
            return EnrichedSupporter::fromJson(ordered_json::parse(R"({"id": "r1", "status": null})"));
        }();
        QCOMPARE(s.id, QStringLiteral("r1"));
        QCOMPARE(s.status, SupporterStatus::pending);
        QCOMPARE(s.supportLevel, SupportLevel::regular);
        // The nested supporter is missing from the JSON but can still be read, with empty texts;
        // its phone is optional and has no value.
        QVERIFY(s.supporter.id.isEmpty() && s.supporter.name.isEmpty() && s.supporter.email.isEmpty());
        QVERIFY(!s.supporter.phone);
        QVERIFY(s.tags.isEmpty());
        QVERIFY(!s.skills);  // no skill list at all, unlike the tags
        QCOMPARE(s.createdAt.date(), QDate(2026, 3, 5));
    }

    // Each text is well-formed JSON. The row with "42" as text is the counterpart of the numeric
    // one: it must read, which shows that the number is refused for its kind.
    void wrongKindsFailTheReading_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("fails");
        QTest::newRow("numeric id") << R"({"id": 42})" << true;
        QTest::newRow("text id") << R"({"id": "42"})" << false;
        QTest::newRow("skills as text") << R"({"skills": "photography"})" << true;
        // Elements are checked one by one: the number after a good text fails the whole record
        // instead of being dropped or turned into text.
        QTest::newRow("a numeric skill") << R"({"skills": ["a", 1]})" << true;
        QTest::newRow("tags as object") << R"({"tags": {}})" << true;
        QTest::newRow("supporter as list") << R"({"supporter": []})" << true;
        // The kind is right, a text, but it is no date. Such a value fails, while a missing date
        // is filled from the clock.
        QTest::newRow("unreadable date") << R"({"createdAt": "yesterday"})" << true;
        QTest::newRow("numeric name") << R"({"supporter": {"name": 7}})" << true;
    }
    void wrongKindsFailTheReading()
    {
        QFETCH(QString, json);
        QFETCH(bool, fails);
        QCOMPARE(readFails(json.toUtf8().constData()), fails);
    }

    void writtenKeysKeepTheWireOrder()
    {
        // Only the card and subcategory are set. The level is written from its default, and the
        // unset details are written as null rather than left out, so all six keys are there.
        ConfirmSupportRequest pledge;
        pledge.cardId = QStringLiteral("c1");
        pledge.subcategory = QStringLiteral("General Supporter");
        QCOMPARE(pledge.toJson().dump(),
                 std::string(R"({"cardId":"c1","supportLevel":"REGULAR","subcategory":"General Supporter","message":null,)"
                             R"("skills":null,"availability":null})"));
        // The input names tags before createdAt and leaves the rest out, yet 14 keys come back
        // with createdAt eleventh and tags last: the order is the writer's, not the input's.
        const auto s = EnrichedSupporter::fromJson(
            ordered_json::parse(R"({"tags": ["b", "a"], "createdAt": "2024-03-05T10:00:00Z"})"));
        QCOMPARE(keysOf(s.toJson()), (std::vector<std::string>{"id", "leaderId", "supporterId", "status", "supportLevel",
                                                               "subcategory", "message", "skills", "availability", "confirmedAt",
                                                               "createdAt", "updatedAt", "supporter", "tags"}));
        QCOMPARE(keysOf(SupporterRelationship::fromJson(ordered_json::object()).toJson()).size(), size_t(12));
        // The leader is read, its "avatar" filling avatarUrl, but isn't among the nine keys
        // written: a card read and written again loses it.
        const auto card = SupporterCard::fromJson(ordered_json::parse(R"({"leader": {"name": "Ann", "avatar": "a.png"}})"));
        QCOMPARE(keysOf(card.toJson()), (std::vector<std::string>{"id", "cardId", "leaderId", "supportLink", "qrCode",
                                                                  "qrCodeDataUrl", "isActive", "createdAt", "updatedAt"}));
        // The JSON doesn't mention isActive: a card counts as active unless told otherwise.
        QVERIFY(card.isActive);
        QCOMPARE(card.leader->avatarUrl.value_or(QString()), QStringLiteral("a.png"));
    }

    // After /support/ or /supporters/ the next segment is the slug and the rest is dropped. A lone
    // segment after the host is taken as the slug too, while two segments under another word, as
    // in /about/us, give none.
    void slugs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("slug");  // "-" for none
        QTest::newRow("support link with more") << "https://app.mendara.example/support/abc/x"
                                                << "abc";
        QTest::newRow("supporters") << "mendara.example/supporters/abc"
                                    << "abc";
        QTest::newRow("one segment") << "https://h/abc"
                                     << "abc";
        QTest::newRow("bare slug") << "  abc  "
                                   << "abc";
        QTest::newRow("repeated slashes") << "https://h//support///abc"
                                          << "abc";
        QTest::newRow("blanks") << "   "
                                << "-";
        QTest::newRow("host only") << "h.com"
                                   << "-";
        QTest::newRow("other path") << "https://h/about/us"
                                    << "-";
    }
    void slugs()
    {
        QFETCH(QString, text);
        QFETCH(QString, slug);
        QCOMPARE(SupporterFormat::extractSlug(text).value_or(QStringLiteral("-")), slug);
    }

    // The rows fit whole units of plain days, not calendar months: days up to 30, then 30-day
    // months rounded down (59 / 30 gives 1, 60 / 30 gives 2, 365 / 30 gives 12), and from 366 on
    // years of 365 days (730 / 365 gives 2). They sit on both sides of the changes at 30 and 365,
    // so a shifted limit shows.
    void supportDurations_data()
    {
        QTest::addColumn<int>("days");  // -1: no date
        QTest::addColumn<QString>("text");
        QTest::newRow("today") << 0 << "since today";
        QTest::newRow("1 day") << 1 << "for 1 day";
        QTest::newRow("30 days") << 30 << "for 30 days";
        QTest::newRow("31 days") << 31 << "for 1 month";
        QTest::newRow("59 days") << 59 << "for 1 month";
        QTest::newRow("60 days") << 60 << "for 2 months";
        QTest::newRow("365 days") << 365 << "for 12 months";
        QTest::newRow("366 days") << 366 << "for 1 year";
        QTest::newRow("730 days") << 730 << "for 2 years";
        QTest::newRow("future") << -5 << "since today";
        QTest::newRow("none") << 9999 << "recently";
    }
    void supportDurations()
    {
        QFETCH(int, days);
        QFETCH(QString, text);
        const QDateTime now(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);
        // 9999 marks the row without a date and gives an empty text. The others go back that many
        // days from now: 31 gives 1 May 2026, and -5 goes forward to 6 June.
        const QString created = days == 9999 ? QString() : now.addDays(-days).toString(Qt::ISODate);
        QCOMPARE(SupporterFormat::supportDuration(created, now), text);
    }

    // The largest whole unit is shown and the rest dropped: 30 hours is a day and 6 hours and
    // shows as 1 day. Under an hour there is no count, and a time ahead of now reads the same way.
    void joinedAgo_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("30 hours") << 30 * 60 << "1 days ago";
        QTest::newRow("90 minutes") << 90 << "1 hours ago";
        QTest::newRow("20 minutes") << 20 << "Just now";
        QTest::newRow("future") << -60 << "Just now";
        QTest::newRow("3 days") << 3 * 24 * 60 << "3 days ago";
    }
    void joinedAgo()
    {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        const QDateTime now(QDate(2026, 6, 1), QTime(12, 0));
        // The offset is in seconds, negative for the past: 90 minutes gives -5400, and the row
        // with -60 lands an hour after now.
        QCOMPARE(SupporterFormat::joinedAgo(now.addSecs(-60LL * minutes), now), text);
    }

    // The rows fit the first letters of the first two pieces cut at each single blank. "Ana Maria
    // Lopez" gives A and M; "Ann  Lee" has an empty piece between its blanks, which takes the
    // second place and leaves A. An empty piece must add nothing and not be asked for its first
    // letter.
    void initialsNeverFail_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::newRow("two words") << "Joanna Pike"
                                   << "JP";
        QTest::newRow("three words") << "Ana Maria Lopez"
                                     << "AM";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("leading blank") << " Pike"
                                       << "P";
        QTest::newRow("two blanks") << "Ann  Lee"
                                    << "A";
    }
    void initialsNeverFail()
    {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(SupporterFormat::initials(name), initials);
    }

    void joinedDateIsLocal()
    {
        // An instant late on the 5th in UTC is the 6th east of it, the 5th west of it: the sheet
        // shows the local day.
        const QDateTime utc(QDate(2024, 3, 5), QTime(23, 30), Qt::UTC);
        QCOMPARE(SupporterFormat::joinedDate(utc), SupporterFormat::joinedDate(utc.toLocalTime()));
        // Built without a zone, this time is local already, so the expected text holds on any
        // machine.
        QCOMPARE(SupporterFormat::joinedDate(QDateTime(QDate(2024, 3, 5), QTime(12, 0))), QStringLiteral("Mar 5, 2024"));
    }

    void qrTextDecodesWithOrWithoutPrefix()
    {
        // The PNG signature and four more bytes, no real picture: the helper decodes the text and
        // doesn't check that an image can be read from it.
        const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray("data");
        const QString bare = QString::fromLatin1(png.toBase64());
        QCOMPARE(SupporterFormat::qrImageBytes(bare).value_or(QByteArray()), png);
        QCOMPARE(SupporterFormat::qrImageBytes(QStringLiteral("data:image/png;base64,") + bare).value_or(QByteArray()), png);
        // Text that doesn't decode, no text, and the prefix with nothing after it give no value
        // rather than an empty byte array.
        QVERIFY(!SupporterFormat::qrImageBytes(QStringLiteral("not base64 at all!")));
        QVERIFY(!SupporterFormat::qrImageBytes(QString()));
        QVERIFY(!SupporterFormat::qrImageBytes(QStringLiteral("data:image/png;base64,")));
    }

    void categoriesGiveTheStartingLevel_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("level");
        QTest::newRow("I") << "I"
                           << "FULL";
        QTest::newRow("i") << "i"
                           << "FULL";
        QTest::newRow("FULL") << "FULL"
                              << "FULL";
        QTest::newRow("II") << "II"
                            << "REGULAR";
        QTest::newRow("regular") << "regular"
                                 << "REGULAR";
        QTest::newRow("SENSITIVE") << "SENSITIVE"
                                   << "SENSITIVE";
        QTest::newRow("other") << "OBSERVER"
                               << "REGULAR";
        QTest::newRow("empty") << ""
                               << "REGULAR";
    }
    void categoriesGiveTheStartingLevel()
    {
        QFETCH(QString, category);
        QFETCH(QString, level);
        QCOMPARE(SupporterFormat::levelOfCategory(category), level);
    }

    // The card is named after the brand, in its texts and in the downloaded file's name.
    void theCardNameFollowsTheBrand_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("mendara") << "mendara"
                                 << "Mendara Card"
                                 << "/tmp/mendara-card-1700000000000.png";
        QTest::newRow("quorvel") << "quorvel"
                                 << "Quorvel Card"
                                 << "/tmp/quorvel-card-1700000000000.png";
    }
    void theCardNameFollowsTheBrand()
    {
        QFETCH(QString, brand);
        QFETCH(QString, name);
        QFETCH(QString, file);
        // The brand belongs to the whole process, so the one in use is noted and put back; where
        // none was set, mendara is set afterwards.
        const QString before = BrandConfig::isInitialized() ? BrandConfig::brand() : QStringLiteral("mendara");
        BrandConfig::resetForTesting();
        BrandConfig::initialize(brand);
        // Both results are taken under the row's brand and compared only once the old one is back.
        // A failing QCOMPARE leaves the function at once, and here it would leave the wrong brand
        // to the tests that follow.
        const QString shown = SupporterFormat::cardName();
        const QString path = MendaraCardPageViewModel::downloadPath(QStringLiteral("/tmp"), 1700000000000LL);
        BrandConfig::resetForTesting();
        BrandConfig::initialize(before);
        QCOMPARE(shown, name);
        QCOMPARE(path, file);
    }

    void figuresFromByLevel_data()
    {
        QTest::addColumn<QVariantMap>("metadata");
        QTest::addColumn<QList<int>>("figures");  // total, sensitive, regular, full
        QTest::newRow("no byLevel: the loaded count") << QVariantMap{} << QList<int>{7, 0, 0, 0};
        // The total is the sum of the levels, 2 + 3 + 0 = 5, and not the loaded count of 7 that
        // the test passes in.
        QTest::newRow("byLevel") << QVariantMap{{"byLevel", QVariantMap{{"SENSITIVE", 2}, {"REGULAR", 3}, {"FULL", 0}}}}
                                 << QList<int>{5, 2, 3, 0};
        // Levels the map leaves out count as 0, so the total is 1.
        QTest::newRow("a missing level") << QVariantMap{{"byLevel", QVariantMap{{"FULL", 1}}}} << QList<int>{1, 0, 0, 1};
    }
    void figuresFromByLevel()
    {
        QFETCH(QVariantMap, metadata);
        QFETCH(QList<int>, figures);
        const auto f = MySupportersViewModel::figuresOf(metadata, 7);
        QCOMPARE((QList<int>{f.total, f.sensitive, f.regular, f.full}), figures);
    }
};

// The .moc file below holds the meta-object code for a Q_OBJECT class declared in a .cpp file, and
// must be included after the class.
APP_TEST_CLASS(SupporterRecordsTest)
#include "test_supporter_records.moc"
