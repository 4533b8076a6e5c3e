// The brief record and its rules (reading, the round trip, the slot of an hour, the time, the
// day label across a daylight-saving change and under two zones, the preview, the history page
// and its pagination) and the feed record (reading each loose shape, the round trip, the date,
// the platform stored on an item, the page shapes).
#include "clock_scope.h"
#include "zone_scope.h"
#include "core/route_table.h"
#include "models/digest.h"
#include "models/social_update.h"
#include "services/content_service.h"
#include "services/digest_service.h"
#include "test_main.h"
#include "utils/app_clock.h"
#include "core/permission_utils.h"

#include <QtTest/QtTest>

namespace {
// Parses a literal into ordered_json, which keeps keys in the order they were written. The
// round-trip tests rely on that order when they join the keys of an output into one string.
ordered_json wire(const char* text) { return ordered_json::parse(text); }
}  // namespace

// Qt runs each private slot as a test. A slot whose name ends in _data is not a test: it fills the
// table for the slot of the same name, which then runs once per row. The name and type in a QFETCH
// must match a column added there, or the test aborts.
class BriefRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Rows stand on both sides of the changes at 6, 10, 14 and 20. EVENING wraps round midnight,
    // covering 20 to 23 and 0 to 5. Only the hour is passed, so the row "05:59" hands over 5 and
    // the minutes in the label merely show which edge is meant.
    void slotOfHour_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("05:59") << 5 << "EVENING"
                               << "Evening Brief";
        QTest::newRow("00:00") << 0 << "EVENING"
                               << "Evening Brief";
        QTest::newRow("06:00") << 6 << "EARLY_MORNING"
                               << "Early Morning Brief";
        QTest::newRow("09:59") << 9 << "EARLY_MORNING"
                               << "Early Morning Brief";
        QTest::newRow("10:00") << 10 << "LATE_MORNING"
                               << "Late Morning Brief";
        QTest::newRow("13:59") << 13 << "LATE_MORNING"
                               << "Late Morning Brief";
        QTest::newRow("14:00") << 14 << "AFTERNOON"
                               << "Afternoon Brief";
        QTest::newRow("19:59") << 19 << "AFTERNOON"
                               << "Afternoon Brief";
        QTest::newRow("20:00") << 20 << "EVENING"
                               << "Evening Brief";
        QTest::newRow("23:00") << 23 << "EVENING"
                               << "Evening Brief";
    }
    // Checks that the two ways to a name agree: hour to type to name, and hour straight to name.
    // Hour 13 must give LATE_MORNING, and both paths must then end at "Late Morning Brief".
    void slotOfHour()
    {
        QFETCH(int, hour);
        QFETCH(QString, type);
        QFETCH(QString, name);
        QCOMPARE(DigestService::digestTypeForHour(hour), type);
        QCOMPARE(DigestService::nameOfType(type), name);
        QCOMPARE(DigestService::digestNameForHour(hour), name);
    }

    // The brief of "now" reads the local hour of the app's clock: one instant, two zones.
    void currentBrief_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("instant");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("UTC 05:59") << "UTC"
                                   << "2026-12-17T05:59:00Z"
                                   << "EVENING"
                                   << "Evening Brief";
        QTest::newRow("UTC 06:00") << "UTC"
                                   << "2026-12-17T06:00:00Z"
                                   << "EARLY_MORNING"
                                   << "Early Morning Brief";
        QTest::newRow("UTC 10:00") << "UTC"
                                   << "2026-12-17T10:00:00Z"
                                   << "LATE_MORNING"
                                   << "Late Morning Brief";
        // Kolkata is five and a half hours ahead of UTC, so 00:29Z is 05:59 local time, the last
        // minute of the evening slot.
        QTest::newRow("Kolkata 05:59 (00:29 UTC)") << "Asia/Kolkata"
                                                   << "2026-12-17T00:29:00Z"
                                                   << "EVENING"
                                                   << "Evening Brief";
        // The row that tells local time from UTC: the UTC hour here is 0, which would give
        // EVENING, while the local hour 6 gives EARLY_MORNING. In the other rows both readings
        // land in the same slot.
        QTest::newRow("Kolkata 06:00 (00:30 UTC)") << "Asia/Kolkata"
                                                   << "2026-12-17T00:30:00Z"
                                                   << "EARLY_MORNING"
                                                   << "Early Morning Brief";
        QTest::newRow("New York 14:00 (19:00 UTC)") << "America/New_York"
                                                    << "2026-12-17T19:00:00Z"
                                                    << "AFTERNOON"
                                                    << "Afternoon Brief";
        // In December New York is five hours behind UTC, so 01:00Z on the 18th is 20:00 on the
        // 17th and opens the evening slot.
        QTest::newRow("New York 20:00 (01:00 UTC)") << "America/New_York"
                                                    << "2026-12-18T01:00:00Z"
                                                    << "EVENING"
                                                    << "Evening Brief";
    }
    void currentBrief()
    {
        QFETCH(QString, zone);
        QFETCH(QString, instant);
        QFETCH(QString, type);
        QFETCH(QString, name);
        // The service calls below take no arguments, so the zone and the instant must both be set
        // before them and stay in scope until they return. The pointer from constData() belongs to
        // a temporary and is valid only until this statement ends.
        ZoneScope scope(zone.toLatin1().constData());
        ClockScope at(AppClock::parseInstant(instant));
        const QString gotType = DigestService::getCurrentDigestType();
        const QString gotName = DigestService::getCurrentDigestName();
        QCOMPARE(gotType, type);
        QCOMPARE(gotName, name);
    }

    // Inside a team the briefs ask the content flag and the feed and its posts the social flag;
    // a member without it lands on the home page.
    void routeGuards_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("permission");
        QTest::addColumn<QString>("guardKey");
        QTest::newRow("feed") << "/updates"
                              << "social_media_view"
                              << "/updates";
        // The slash inside the id travels as %2F, so the id stays one path segment. Together with
        // the query this also tests that a permitted location comes back character for character.
        QTest::newRow("post by id") << "/updates/tw%2F1887?platform=twitter"
                                    << "social_media_view"
                                    << "/updates";
        QTest::newRow("history") << "/digests"
                                 << "content_management"
                                 << "/digests";
        QTest::newRow("latest") << "/digest/latest"
                                << "content_management"
                                << "/digest";
        QTest::newRow("one brief") << "/digest/dig-mow-3"
                                   << "content_management"
                                   << "/digest";
    }
    void routeGuards()
    {
        QFETCH(QString, location);
        QFETCH(QString, permission);
        QFETCH(QString, guardKey);
        // value_or turns a route without a permission into an empty string, so the comparison
        // fails with a readable message instead of reading an empty optional.
        QCOMPARE(PermissionUtils::getRequiredPermission(location).value_or(QString()), permission);
        // The same signed-in context serves both passes below. Only checkRoutePermission is
        // replaced between them, so a different result can only come from the permission answer.
        RouteContext ctx;
        ctx.authenticated = true;
        ctx.homeRoute = [] { return QStringLiteral("/dashboard"); };
        QStringList asked;
        // Returning a location means "refused, go there" and nullopt means "go on". Only the row's
        // own key is refused; refusing every key would also refuse the home page that the redirect
        // leads to. The list is captured by reference so that the test can read it after the call.
        ctx.checkRoutePermission = [&asked, guardKey](const QString& key) -> std::optional<QString> {
            asked << key;
            if (key == guardKey)
                return QStringLiteral("/dashboard");
            return std::nullopt;
        };
        const ResolvedRoute refused = resolveLocation(RouteTable::app(), location, {}, ctx);
        // Asks only that the key was among those asked, since other keys may be asked while the
        // redirect is resolved.
        QVERIFY(asked.contains(guardKey));
        QCOMPARE(refused.location, QStringLiteral("/dashboard"));
        // Second pass, with every key granted: the location must come back unchanged, encoded
        // slash and query included.
        ctx.checkRoutePermission = [](const QString&) -> std::optional<QString> { return std::nullopt; };
        const ResolvedRoute allowed = resolveLocation(RouteTable::app(), location, {}, ctx);
        QCOMPARE(allowed.location, location);
    }

    // Matching is exact and case-sensitive, and whatever is not one of the four slots is named
    // "Daily Brief". This matters for MORNING, the type Digest::fromJson gives a record without
    // one: it belongs to no slot, so such a brief gets the general name.
    void nameOfType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("legacy MORNING") << "MORNING"
                                        << "Daily Brief";
        QTest::newRow("unknown") << "WEEKLY_ROUNDUP"
                                 << "Daily Brief";
        QTest::newRow("case matters") << "evening"
                                      << "Daily Brief";
        QTest::newRow("empty") << ""
                               << "Daily Brief";
        QTest::newRow("late morning") << "LATE_MORNING"
                                      << "Late Morning Brief";
    }
    void nameOfType()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QCOMPARE(DigestService::nameOfType(type), name);
    }

    // The timeRange of a slot is not the span of hours in which the slot is current. EARLY_MORNING
    // is current from 6 to 9, yet its range starts at 20:00 and crosses midnight.
    void slotTableColumns()
    {
        // The reference is const, so looking up a key does not insert it. A missing key is then
        // undefined behaviour and not a null value, which means a renamed column must be changed
        // here too.
        const auto& slot = DigestService::slotTable()["EARLY_MORNING"];
        QCOMPARE(slot["timeRange"]["from"], "20:00");
        QCOMPARE(slot["timeRange"]["crossesMidnight"], true);
        QCOMPARE(DigestService::slotTable().size(), size_t(4));
    }

    // Twelve-hour clock: hour 0 and hour 12 both show as 12, with AM and PM telling them apart,
    // and 13 shows as 1. The hour has no leading zero but the minutes keep theirs, so 13:07
    // becomes "1:07 PM".
    void timeOfDay_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("time");
        QTest::newRow("00:05") << "2026-03-07T00:05:00"
                               << "12:05 AM";
        QTest::newRow("12:30") << "2026-03-07T12:30:00"
                               << "12:30 PM";
        QTest::newRow("13:07") << "2026-03-07T13:07:00"
                               << "1:07 PM";
        QTest::newRow("06:05 UTC") << "2024-03-07T06:05:00.000Z"
                                   << "6:05 AM";
        // 23:59+05:30 is 18:29 UTC, but the label must show the clock time as written in the
        // record, with no conversion.
        QTest::newRow("23:59 with offset") << "2026-03-07T23:59:00+05:30"
                                           << "11:59 PM";
    }
    void timeOfDay()
    {
        QFETCH(QString, createdAt);
        QFETCH(QString, time);
        // The time as held, whatever the machine's zone.
        for (const char* zone : {"UTC", "America/New_York"}) {
            ZoneScope scope(zone);
            // The nested braces build an object with the single key createdAt. That is enough,
            // because the other fields of a brief may be missing.
            const auto d = Digest::fromJson({{"createdAt", Json::sstr(createdAt)}});
            QCOMPARE(d->timeOfDay(), time);
        }
    }

    // The label depends on the calendar distance between the date held in the record and the day
    // passed in: 0 gives "Today", 1 gives "Yesterday", and older dates give month and day. The
    // year is left out even when it differs, so 7 March of 2025 and of 2026 both read "Mar 7".
    void formattedDate_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("label");
        QTest::newRow("today") << "UTC"
                               << "2026-12-17T06:30:00.000Z" << QDate(2026, 12, 17) << "Today";
        // One minute before midnight already counts as the day before, however few hours have
        // passed.
        QTest::newRow("yesterday") << "UTC"
                                   << "2026-12-16T23:59:00.000Z" << QDate(2026, 12, 17) << "Yesterday";
        QTest::newRow("two days") << "UTC"
                                  << "2026-12-15T10:00:00.000Z" << QDate(2026, 12, 17) << "Dec 15";
        QTest::newRow("no leading zero") << "UTC"
                                         << "2026-03-07T10:00:00" << QDate(2026, 12, 17) << "Mar 7";
        QTest::newRow("other year, no year") << "UTC"
                                             << "2025-03-07T10:00:00" << QDate(2026, 12, 17) << "Mar 7";
        // The first day after the clocks went forward: its day before is still yesterday.
        QTest::newRow("after spring forward") << "Europe/London"
                                              << "2026-03-29T21:00:00" << QDate(2026, 3, 30) << "Yesterday";
        // The day the clocks go back has 25 hours; it must still count as exactly one day.
        QTest::newRow("after fall back") << "America/New_York"
                                         << "2026-11-01T22:00:00" << QDate(2026, 11, 2) << "Yesterday";
        QTest::newRow("UTC date as held in New York") << "America/New_York"
                                                      << "2024-03-07T06:05:00.000Z" << QDate(2024, 3, 8) << "Yesterday";
    }
    void formattedDate()
    {
        QFETCH(QString, zone);
        QFETCH(QString, createdAt);
        QFETCH(QDate, today);
        QFETCH(QString, label);
        ZoneScope scope(zone.toLatin1().constData());
        const auto d = Digest::fromJson({{"createdAt", Json::sstr(createdAt)}});
        // Passing today in makes the result independent of the real date. The days must be counted
        // by calendar and not by elapsed hours: in London 29 March 2026 has 23 hours, and 23
        // divided by 24 in whole numbers is 0, which would turn "Yesterday" into "Today".
        QCOMPARE(d->formattedDate(today), label);
    }

    // The preview drops Markdown marks, keeps the words and flattens the text to one line. The
    // rows that "stay" fix what does not count as a mark, so a looser pattern would break them.
    void contentPreview_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("preview");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("heading, bold, link") << "## Overnight\n\nThe **levy** moved; see [the thread](https://x.example/t)."
                                             << "Overnight The levy moved; see the thread.";
        QTest::newRow("code ticks and single stars") << "Run `make` *now*"
                                                     << "Run make now";
        QTest::newRow("hash without a blank stays") << "#hashtag trending"
                                                    << "#hashtag trending";
        // A heading mark is at most six hashes followed by a blank, and it need not start the
        // line. With seven, the match begins at the second hash, takes six and the blank, and
        // leaves "#deep".
        QTest::newRow("seven hashes leave one") << "####### deep"
                                                << "#deep";
        // A link needs at least one character of text to be replaced by it; with none, the source
        // is left as it is.
        QTest::newRow("empty link text stays") << "[](https://x.example)"
                                               << "[](https://x.example)";
        // A run of line feeds becomes a single blank, and the one at the end disappears instead of
        // leaving a trailing blank.
        QTest::newRow("line feeds to one blank") << "one\n\n\ntwo\n"
                                                 << "one two";
        QTest::newRow("100 kept whole") << QString(100, QLatin1Char('a')) << QString(100, QLatin1Char('a'));
        // The limit is 100 characters before the dots, so a cut preview is 103 long. Exactly 100
        // is not cut, as the row above shows.
        QTest::newRow("150 cut to 100") << QString(150, QLatin1Char('b')) << QString(100, QLatin1Char('b')) + "...";
    }
    void contentPreview()
    {
        QFETCH(QString, content);
        QFETCH(QString, preview);
        QCOMPARE(Digest::contentPreviewOf(content), preview);
    }

    // A missing or null digestType falls back to MORNING, but a value of the wrong kind throws. In
    // the failing rows the type column is only a filler and is not compared.
    void digestReading_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("type");
        QTest::newRow("only success false") << QByteArray(R"({"success":false})") << false << "MORNING";
        QTest::newRow("numeric id") << QByteArray(R"({"id":7})") << true << "";
        QTest::newRow("audio as number") << QByteArray(R"({"id":"a","audioUrl":3})") << true << "";
        // A createdAt that is present but unreadable is an error here, whereas a missing one means
        // now. SocialUpdate is more lenient and takes an unreadable date as now.
        QTest::newRow("not ISO date") << QByteArray(R"({"id":"a","createdAt":"yesterday"})") << true << "";
        QTest::newRow("null type") << QByteArray(R"({"id":"a","digestType":null})") << false << "MORNING";
        QTest::newRow("evening") << QByteArray(R"({"id":"a","digestType":"EVENING"})") << false << "EVENING";
    }
    void digestReading()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, fails);
        QFETCH(QString, type);
        const auto j = Json::parse(json);
        // The failing rows end here, since there is no record left to examine.
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(Json::FormatError, Digest::fromJson(j));
            return;
        }
        const auto d = Digest::fromJson(j);
        // Must come before the first dereference: on failure QVERIFY leaves the test, so an empty
        // result is reported instead of read.
        QVERIFY(d);
        QCOMPARE(d->digestType, type);
    }

    // Covers the defaults of a sparse record: the creation time is the present, and there is audio
    // only when the address is neither missing nor empty.
    void digestWithoutCreatedAtIsNow()
    {
        const auto d = Digest::fromJson(wire(R"({"id":"x"})"));
        // Some time passes between reading the record and asking the clock again, so the two are
        // compared with a margin of five seconds and not for equality.
        QVERIFY(qAbs(d->createdAt.secsTo(AppClock::now())) < 5);
        QCOMPARE(d->formattedDate(), QStringLiteral("Today"));
        QVERIFY(!d->hasAudio());
        QCOMPARE(Digest::fromJson(wire(R"({"audioUrl":""})"))->hasAudio(), false);
        const ordered_json withAudio{{"audioUrl", "http:"
                                                  "//a/b.wav"}};
        QCOMPARE(Digest::fromJson(withAudio)->hasAudio(), true);
    }

    // The three rows cover the three ways a date can be written: with Z, without a zone, and with
    // an offset. Each has to survive writing and reading.
    void digestRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("zone Z, nulls") << QByteArray(R"({"id":"a","createdAt":"2026-03-07T06:05:00.000Z"})");
        QTest::newRow("local time, all set")
            << QByteArray(R"({"id":"b","userId":"u","digestType":"AFTERNOON","content":"c","audioUrl":"","summary":"s",
                              "createdAt":"2026-03-07T15:00:00","updatedAt":"2026-03-07T16:00:00.250Z"})");
        QTest::newRow("offset") << QByteArray(R"({"id":"c","createdAt":"2026-03-07T23:00:00+05:30"})");
    }
    void digestRoundTrip()
    {
        QFETCH(QByteArray, json);
        const auto d = Digest::fromJson(Json::parse(json));
        const ordered_json out = d->toJson();
        QStringList keys;
        for (auto it = out.begin(); it != out.end(); ++it)
            keys << Json::qstr(it.key());
        // All eight keys are written in this fixed order, even when the input had only id and
        // createdAt.
        QCOMPARE(keys.join(','), QStringLiteral("id,userId,digestType,content,audioUrl,summary,createdAt,updatedAt"));
        const auto again = Digest::fromJson(out);
        QVERIFY(*again == *d);
        // Compared separately because two dates can be the same instant and still show different
        // hours: 23:00+05:30 is also 17:30 UTC, but the label has to stay "11:00 PM".
        QCOMPARE(again->timeOfDay(), d->timeOfDay());
        // The audio replaced the way the pages do it.
        ordered_json withAudio = out;
        withAudio["audioUrl"] = "http://a/x.wav";
        QVERIFY(Digest::fromJson(withAudio)->hasAudio());
    }

    // The list may sit in data.digests, in data.items or in digests at the top level, and success
    // is not consulted. Without pagination the page is 1 of 1. A wrong kind anywhere, in data, in
    // a count or in a single digest, fails the whole page.
    void historyPage_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("totalPages");
        QTest::newRow("envelope") << QByteArray(R"({"success":true,"data":{"digests":[{"id":"a"},{"id":"b"}],
                                                   "pagination":{"page":2,"totalPages":3,"total":45,"limit":20}}})")
                                  << false << 2 << 2 << 3;
        QTest::newRow("no pagination is one page") << QByteArray(R"({"data":{"digests":[{"id":"a"}]}})") << false << 1 << 1 << 1;
        QTest::newRow("items instead of digests") << QByteArray(R"({"data":{"items":[{"id":"a"}]}})") << false << 1 << 1 << 1;
        QTest::newRow("success false still read")
            << QByteArray(R"({"success":false,"digests":[{"id":"a"}]})") << false << 1 << 1 << 1;
        QTest::newRow("data a list") << QByteArray(R"({"success":true,"data":[]})") << true << 0 << 0 << 0;
        QTest::newRow("total as text") << QByteArray(R"({"data":{"digests":[],"pagination":{"total":"45"}}})") << true << 0 << 0
                                       << 0;
        // A fraction is refused and not cut down to 20.
        QTest::newRow("limit as real") << QByteArray(R"({"data":{"digests":[],"pagination":{"limit":20.5}}})") << true << 0 << 0
                                       << 0;
        QTest::newRow("a digest not an object") << QByteArray(R"({"data":{"digests":[3]}})") << true << 0 << 0 << 0;
    }
    void historyPage()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, fails);
        QFETCH(int, count);
        QFETCH(int, page);
        QFETCH(int, totalPages);
        const auto j = Json::parse(json);
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(Json::FormatError, DigestListResponse::fromJson(j));
            return;
        }
        const auto r = DigestListResponse::fromJson(j);
        QCOMPARE(r.digests.size(), count);
        QCOMPARE(r.pagination.page, page);
        QCOMPARE(r.pagination.totalPages, totalPages);
        // More pages exist only while page is below totalPages: 2 of 3 has more, 1 of 1 has not.
        QCOMPARE(r.pagination.hasMore(), page < totalPages);
    }

    // extraKeys lists what the record keeps in extraFields, in input order. A key can be both used
    // and kept: id, _id, platform, type and content all appear there although they may have
    // supplied a value, while contentType and story do not.
    void updateReading_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("story");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QString>("extraKeys");
        // A numeric _id is accepted and becomes the text "7", unlike the id of a brief, which must
        // be text. "youtube" is no content type, so the type falls back to TEXT.
        QTest::newRow("only _id and content") << QByteArray(R"({"_id":7,"content":"words","platform":"youtube"})") << "7"
                                              << "words"
                                              << "TEXT"
                                              << "_id,content,platform";
        // The first type key present decides, even when its value is unknown: "news" gives TEXT,
        // and the VIDEO under type is not tried.
        QTest::newRow("unrecognised first type key is not skipped")
            << QByteArray(R"({"id":"a","contentType":"news","type":"VIDEO"})") << "a"
            << ""
            << "TEXT"
            << "id,type";
        QTest::newRow("platform as the only type key") << QByteArray(R"({"uuid":"u","platform":"VIDEO","text":"t"})") << "u"
                                                       << "t"
                                                       << "VIDEO"
                                                       << "uuid,platform,text";
        // Null counts as missing, so the id comes from _id. When both story and content are there,
        // story wins.
        QTest::newRow("null id passes to _id") << QByteArray(R"({"id":null,"_id":"x","story":"s","content":"c"})") << "x"
                                               << "s"
                                               << "TEXT"
                                               << "id,_id,content";
    }
    void updateReading()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, id);
        QFETCH(QString, story);
        QFETCH(QString, contentType);
        QFETCH(QString, extraKeys);
        const auto u = SocialUpdate::fromJson(Json::parse(json));
        QCOMPARE(u.id, id);
        QCOMPARE(u.story, story);
        // Despite its name, platform() gives the content type as text. The platform an item came
        // from is read with feedPlatform(), as the round trip below does.
        QCOMPARE(u.platform(), contentType);
        QStringList keys;
        // extraFields is optional; when it is absent the list stays empty and joins to an empty
        // string.
        if (u.extraFields)
            for (auto it = u.extraFields->begin(); it != u.extraFields->end(); ++it)
                keys << Json::qstr(it.key());
        QCOMPARE(keys.join(','), extraKeys);
    }

    // The second argument is the item's position on its page. It ends the made-up id, so two items
    // without ids stay distinct.
    void updateWithoutIdsGetsItsPlace()
    {
        const auto a = SocialUpdate::fromJson(wire(R"({"title":"a"})"), 0);
        const auto b = SocialUpdate::fromJson(wire(R"({"title":"b"})"), 1);
        QVERIFY(a.id != b.id);
        QVERIFY(a.id.endsWith(QStringLiteral("-0")));
        QVERIFY(b.id.endsWith(QStringLiteral("-1")));
    }

    // Two columns use an empty value as a signal: an empty date means "expect now", and an invalid
    // QVariant means "expect no score". The picture is found under image_url, media_url or image.
    void updateFields_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QVariant>("score");
        QTest::addColumn<QString>("image");
        QTest::newRow("Z kept, image_url")
            << QByteArray(R"({"publishedAt":"2025-03-05T14:07:00.000Z","relevanceScore":"7.26","image_url":"i"})")
            << "05 Mar @ 14:07" << QVariant(7.26) << "i";
        // The first date key present decides, as with the type: "soon" cannot be read, createdAt
        // is not tried, and the date becomes now. A score that is no number is dropped without an
        // error, whereas "7.26" as text is accepted.
        QTest::newRow("later date key not tried")
            << QByteArray(R"({"publishedAt":"soon","createdAt":"2025-03-05T14:07:00","relevanceScore":"high","media_url":"m"})")
            << "" << QVariant() << "m";
        QTest::newRow("timestamp, numeric score")
            << QByteArray(R"({"timestamp":"2025-12-01T09:05:00","relevanceScore":9,"image":"p"})") << "01 Dec @ 09:05"
            << QVariant(9.0) << "p";
    }
    void updateFields()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, date);
        QFETCH(QVariant, score);
        QFETCH(QString, image);
        const auto u = SocialUpdate::fromJson(Json::parse(json));
        if (date.isEmpty())
            QVERIFY(qAbs(u.publishedAt.secsTo(AppClock::now())) < 5);
        else
            QCOMPARE(u.formattedDate(), date);
        // Presence is checked first, so that the optional is read only when it holds a value.
        QCOMPARE(u.relevanceScore.has_value(), score.isValid());
        if (score.isValid())
            QCOMPARE(*u.relevanceScore, score.toDouble());
        QCOMPARE(u.imageUrl.value_or(QString()), image);
    }

    // Engagement is strict where the other fields are lenient: a list throws. An object keeps its
    // key order, so likes stays first.
    void updateEngagementMustBeAnObject()
    {
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, SocialUpdate::fromJson(wire(R"({"engagement":[1]})")));
        const auto u = SocialUpdate::fromJson(wire(R"({"engagement":{"likes":12,"shares":3}})"));
        QCOMPARE(Json::qstr(u.engagement->begin().key()), QStringLiteral("likes"));
    }

    void updateRoundTrip()
    {
        // The input uses aliases and its own key order on purpose: _id supplies the id and image
        // the picture. In the raw string \/ reaches the JSON parser untouched, which reads it as a
        // plain slash.
        const auto u = SocialUpdate::fromJson(wire(R"({"_id":"k","url":"https:\/\/a.example","title":"T","story":"S",
            "publishedAt":"2025-03-05T14:07:00.000Z","isFresh":true,"contentType":"VIDEO","processingStatus":"RELEVANCE_COMPUTED",
            "relevanceScore":7.26,"relevanceReason":"R","source":"Src","category":"C","image":"I",
            "engagement":{"views":10,"likes":2},"platform":"youtube"})"));
        const ordered_json out = u.toJson();
        QStringList keys;
        for (auto it = out.begin(); it != out.end(); ++it)
            keys << Json::qstr(it.key());
        // Known fields come first in a fixed order and under their own names, so image is written
        // as imageUrl. The extra fields _id and platform follow at the end.
        QCOMPARE(keys.join(','),
                 QStringLiteral("id,url,title,story,publishedAt,isFresh,contentType,relevanceScore,relevanceReason,"
                                "source,category,processingStatus,imageUrl,engagement,_id,platform"));
        // Fields are compared one by one because the second record is not identical: the output
        // now has an id key, which joins the extra fields on reading, as the last check confirms.
        const auto again = SocialUpdate::fromJson(out);
        QCOMPARE(again.id, u.id);
        QCOMPARE(again.publishedAt, u.publishedAt);
        QCOMPARE(again.formattedDate(), QStringLiteral("05 Mar @ 14:07"));
        QCOMPARE(again.contentType, ContentType::VIDEO);
        QCOMPARE(again.processingStatus, u.processingStatus);
        QCOMPARE(again.relevanceScore, u.relevanceScore);
        QCOMPARE(again.imageUrl, u.imageUrl);
        // Comparing the dumped text also checks the order of the keys, views before likes.
        QCOMPARE(again.engagement->dump(), u.engagement->dump());
        QCOMPARE(again.feedPlatform(), QStringLiteral("youtube"));
        QVERIFY(again.extraFields->contains("id"));
    }

    // Order of choice: the item's own platform if not empty, then the feed it was read from, with
    // "news" stored as "newspaper". The feed "all" names no platform, so there source is tried,
    // then type, and last the fixed word "updates".
    void itemPlatform_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QString>("platform");
        QTest::newRow("own platform wins") << QByteArray(R"({"platform":"VIDEO"})") << "news"
                                           << "VIDEO";
        QTest::newRow("empty own platform passes") << QByteArray(R"({"platform":""})") << "twitter"
                                                   << "twitter";
        QTest::newRow("news is newspaper") << QByteArray(R"({})") << "news"
                                           << "newspaper";
        QTest::newRow("all: source") << QByteArray(R"({"source":"reddit","type":"x"})") << "all"
                                     << "reddit";
        QTest::newRow("all: type") << QByteArray(R"({"type":"blog"})") << "all"
                                   << "blog";
        QTest::newRow("all: nothing") << QByteArray(R"({})") << "all"
                                      << "updates";
    }
    void itemPlatform()
    {
        QFETCH(QByteArray, item);
        QFETCH(QString, feed);
        QFETCH(QString, platform);
        QCOMPARE(ContentService::itemPlatform(Json::parse(item), feed), platform);
    }

    // The list is the body itself or the first of items, data and content that really is a list. A
    // body without one gives an empty page and no error, but one bad item in a list that was found
    // fails the whole page.
    void feedPageShapes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("ids");
        QTest::newRow("bare list, in order") << QByteArray(R"([{"id":"b"},{"id":"a"}])") << false << "b,a";
        QTest::newRow("items") << QByteArray(R"({"items":[{"id":"i"}],"data":[{"id":"d"}]})") << false << "i";
        // An items key that holds an object is passed over, so the search goes on to data.
        QTest::newRow("data when items is no list") << QByteArray(R"({"items":{},"data":[{"id":"d"}]})") << false << "d";
        QTest::newRow("content") << QByteArray(R"({"content":[{"id":"c"}]})") << false << "c";
        QTest::newRow("data an object: empty") << QByteArray(R"({"data":{"x":1}})") << false << "";
        QTest::newRow("null: empty") << QByteArray("null") << false << "";
        QTest::newRow("an item no object") << QByteArray(R"([{"id":"a"},3])") << true << "";
        QTest::newRow("source no text") << QByteArray(R"([{"id":"a","source":5}])") << true << "";
    }
    void feedPageShapes()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, fails);
        QFETCH(QString, ids);
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(Json::FormatError, ContentService::readPage(Json::parse(body), QStringLiteral("all")));
            return;
        }
        QStringList got;
        for (const auto& u : ContentService::readPage(Json::parse(body), QStringLiteral("all")))
            got << u.id;
        QCOMPARE(got.join(','), ids);
    }

    // The key joins type, page, the number 20 and, if given, the date. The test does not pass the
    // 20; cacheKey supplies it.
    void cacheKeys_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("key");
        QTest::newRow("twitter page 2 on a day") << "twitter" << QVariant("2025-03-09") << 2 << "content_twitter_2_20_2025-03-09";
        QTest::newRow("no date") << "all" << QVariant() << 0 << "content_all_0_20";
        // An empty date is still a date that was given, so its underscore stays and the key
        // differs from the one without a date.
        QTest::newRow("empty date keeps its _") << "news" << QVariant("") << 1 << "content_news_1_20_";
    }
    void cacheKeys()
    {
        QFETCH(QString, type);
        QFETCH(QVariant, date);
        QFETCH(int, page);
        QFETCH(QString, key);
        // An invalid QVariant stands for "no date" in the table, while QVariant("") is valid and
        // becomes an optional holding an empty string.
        const std::optional<QString> d = date.isValid() ? std::optional<QString>(date.toString()) : std::nullopt;
        QCOMPARE(ContentService::cacheKey(type, d, page), key);
    }
};

// The moc include has to follow the class, because a Q_OBJECT class defined in a .cpp file gets
// its generated code from there.
APP_TEST_CLASS(BriefRulesTest)
#include "test_brief_rules.moc"
