// The strategy record as the client reads it, the short texts the strategy pages derive from it,
// the query component that carries a first message, and the hiding of the placeholder drafts that
// abandoned setup sessions leave behind (a page that hiding empties reads on while more exist).
#include "models/strategy/strategy.h"
#include "models/strategy/strategy_draft_display.h"
#include "models/strategy/strategy_labels.h"
#include "pages/strategies/strategies_page_view_model.h"
#include "services/authoring_service.h"
#include "services/strategy_service.h"
#include "test_main.h"
#include "wait_for.h"
#include "utils/app_clock.h"

namespace {
// The text goes through the JSON parser before Strategy::fromJson sees it, and ordered_json::parse
// throws on malformed text. A typo in a row's wire column therefore ends that row with an
// exception instead of a failed comparison.
Strategy parse(const QString& wire) { return Strategy::fromJson(ordered_json::parse(wire.toStdString())); }

// Sets three members directly and bypasses fromJson, so none of the wire reading rules apply here.
// Everything else keeps what a default-constructed Strategy holds.
Strategy named(const QString& id, const QString& name, StrategyStatus status)
{
    Strategy s;
    s.id = id;
    s.name = name;
    s.status = status;
    return s;
}

// Wraps items as one page of a reply. The total is given by the caller and need not match the
// items: one item with a total of 40 is accepted. totalPages is derived from hasNext alone, so
// page 1 with more to come gives 2. The "note" metadata is a marker that hidePlaceholders looks
// for after filtering.
PaginatedResponse<Strategy> pageOf(QList<Strategy> items, int page, bool hasNext, int total)
{
    PaginationMeta meta;
    meta.page = page;
    meta.limit = 25;
    meta.total = total;
    meta.totalPages = hasNext ? page + 1 : page;
    meta.hasNext = hasNext;
    return PaginatedResponse<Strategy>(std::move(items), meta, ordered_json{{"note", "kept"}});
}
}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot it is named after, which then runs once per row. QFETCH finds a column by name, and its
// type must match the one given to addColumn. The class has no fields, so no test depends on
// another having run first.
class StrategyModelsTest : public QObject {
    Q_OBJECT
private slots:
    // The list reply's shapes: "data" a list, or an object with "items" or "strategies".
    void listReplies_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("names");  // {"throws"}: a format error
        // The bare 3 between the two records is skipped and does not fail the whole list, so the
        // names read are A and B.
        QTest::newRow("data a list") << R"({"data":[{"id":"s1","name":"A"},3,{"id":"s2","name":"B"}]})" << QStringList{"A", "B"};
        QTest::newRow("items") << R"({"data":{"items":[{"id":"s1","name":"A"}]}})" << QStringList{"A"};
        QTest::newRow("strategies") << R"({"data":{"strategies":[{"id":"s1","name":"S"}]}})" << QStringList{"S"};
        QTest::newRow("items before strategies")
            << R"({"data":{"strategies":[{"id":"s2","name":"S"}],"items":[{"id":"s1","name":"I"}]}})" << QStringList{"I"};
        // A null "items" counts as absent and lets "strategies" be read. An "items" that is
        // present but is not a list throws instead, as the last row shows.
        QTest::newRow("null items, then strategies")
            << R"({"data":{"items":null,"strategies":[{"id":"s1","name":"S"}]}})" << QStringList{"S"};
        QTest::newRow("neither") << R"({"data":{}})" << QStringList{};
        QTest::newRow("data a text") << R"({"data":"x"})" << QStringList{};
        // A top-level array is not taken for the list even though it holds a record: without an
        // enclosing object the result is empty, with no exception.
        QTest::newRow("no object") << R"([{"id":"s1"}])" << QStringList{};
        QTest::newRow("items not a list") << R"({"data":{"items":{"id":"s1"}}})" << QStringList{"throws"};
    }
    void listReplies()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, names);
        const auto json = ordered_json::parse(body.toStdString());
        // The one-element list {"throws"} is a marker and not a name to compare, so no row may use
        // "throws" as the only strategy name it expects. The macro also accepts exceptions derived
        // from std::runtime_error.
        if (names == QStringList{"throws"}) {
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, StrategyService::itemsOf(json));
            return;
        }
        QStringList read;
        for (const auto& s : StrategyService::itemsOf(json))
            read << s.name;
        QCOMPARE(read, names);
    }

    void statusFromWire_data()
    {
        // The value is a raw JSON fragment with its own quotes, which lets one column carry both a
        // text such as "active" and a bare null.
        QTest::addColumn<QString>("wire");  // "<absent>" for no status key
        QTest::addColumn<int>("status");
        QTest::newRow("lower case") << R"("active")" << int(StrategyStatus::active);
        QTest::newRow("mixed case") << R"("Paused")" << int(StrategyStatus::paused);
        QTest::newRow("upper case") << R"("SUPERSEDED")" << int(StrategyStatus::superseded);
        QTest::newRow("achieved") << R"("achieved")" << int(StrategyStatus::achieved);
        // A status the client does not know reads as pending, the same as null or a missing key,
        // so a new server value does not make the record unreadable.
        QTest::newRow("unknown") << R"("ARCHIVED")" << int(StrategyStatus::pending);
        QTest::newRow("null") << "null" << int(StrategyStatus::pending);
        QTest::newRow("missing") << "<absent>" << int(StrategyStatus::pending);
    }
    void statusFromWire()
    {
        QFETCH(QString, wire);
        QFETCH(int, status);
        // The fragment is pasted in as it stands: "Paused" with its quotes becomes
        // {"status":"Paused"}. The absent marker gives an empty object, so the missing key is
        // tried separately from a null one.
        const Strategy s = parse(wire == QLatin1String("<absent>") ? QStringLiteral("{}")
                                                                   : QStringLiteral(R"({"status":%1})").arg(wire));
        QCOMPARE(int(s.status), status);
    }

    void statusLabelsAndTones()
    {
        QStringList seen;
        // Joins wire name, label and tone for each status, so the comparison also fixes the order
        // of all() and its length. A status that is added, removed or moved changes this list. The
        // label is not the wire name made readable: PENDING shows as Draft and ABANDONED as
        // Stopped.
        for (StrategyStatus st : StrategyStatuses::all())
            seen << StrategyStatuses::wire(st) + '|' + StrategyStatuses::label(st) + '|' + StrategyStatuses::tone(st);
        QCOMPARE(seen,
                 QStringList({"PENDING|Draft|info", "ACTIVE|Running|success", "PAUSED|Paused|warning",
                              "ACHIEVED|Reached the goal|success", "ABANDONED|Stopped|critical", "SUPERSEDED|Replaced|neutral"}));
    }

    void readingRules_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // Of null, "", "g1" and 7, the first two are dropped and the number becomes text, which
        // leaves "g1,7" once joined.
        QTest::newRow("ids skip null and empty, keep numbers") << R"({"goalIds":[null,"","g1",7]})"
                                                               << "goalIds"
                                                               << "g1,7";
        // A lone text is not promoted to a list of one.
        QTest::newRow("ids from a text are empty") << R"({"goalIds":"g1"})"
                                                   << "goalIds"
                                                   << "";
        QTest::newRow("minutes from a text") << R"({"expectedTimeToFirstSignalMin":"90"})"
                                             << "firstSignal"
                                             << "90";
        QTest::newRow("minutes truncated") << R"({"expectedTimeToFirstSignalMin":90.7})"
                                           << "firstSignal"
                                           << "90";
        // Truncation drops the fraction, so -2.5 gives -2, where rounding down would give -3. It
        // agrees with 90.7 giving 90 in the row before.
        QTest::newRow("negative minutes toward zero") << R"({"expectedTimeToFirstSignalMin":-2.5})"
                                                      << "firstSignal"
                                                      << "-2";
        QTest::newRow("minutes from a word are none") << R"({"expectedTimeToFirstSignalMin":"soon"})"
                                                      << "firstSignal"
                                                      << "<none>";
        QTest::newRow("null minutes are none") << R"({"expectedTimeToOutcomeMin":null})"
                                               << "outcome"
                                               << "<none>";
        QTest::newRow("empty proposal instant is none") << R"({"proposedAt":""})"
                                                        << "proposedAt"
                                                        << "<none>";
        // An instant that cannot be parsed ends up like an empty one: no value, and no exception.
        // Only createdAt replaces such input with the current time, as createdAtDefaultsToNow
        // checks.
        QTest::newRow("unparseable instant is none") << R"({"proposedAt":"yesterday"})"
                                                     << "proposedAt"
                                                     << "<none>";
        QTest::newRow("instant read") << R"({"proposedAt":"2026-03-05T10:00:00Z"})"
                                      << "proposedAt"
                                      << "2026-03-05T10:00:00Z";
        QTest::newRow("numeric name as text") << R"({"name":7})"
                                              << "name"
                                              << "7";
        QTest::newRow("null name empty") << R"({"name":null})"
                                         << "name"
                                         << "";
        QTest::newRow("parent id from a number") << R"({"parentStrategyId":12})"
                                                 << "parent"
                                                 << "12";
        // Null means no value here because the parent id is optional, while a null name becomes an
        // empty text because name is a plain QString.
        QTest::newRow("null parent is none") << R"({"parentStrategyId":null})"
                                             << "parent"
                                             << "<none>";
        QTest::newRow("cron verbatim") << R"({"reviewCronSchedule":"0 9 * * MON"})"
                                       << "cron"
                                       << "0 9 * * MON";
    }
    void readingRules()
    {
        QFETCH(QString, wire);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        const Strategy s = parse(wire);
        // Turns any of the optional members into text. The if constexpr chain is needed because
        // one body serves several types: only the branch fitting the value's type is compiled, and
        // QString::number would not accept a QDateTime. Instants are converted to UTC first, so
        // the text ends in Z whatever the machine's time zone is.
        auto opt = [](const auto& v) -> QString {
            if (!v)
                return QStringLiteral("<none>");
            if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, QDateTime>)
                return v->toUTC().toString(Qt::ISODate);
            else if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, QString>)
                return *v;
            else
                return QString::number(*v);
        };
        QString got;
        // Each field name used in the table needs a branch here. With no match, got stays empty,
        // which equals the expected text of rows that expect "".
        if (field == QLatin1String("goalIds"))
            got = s.goalIds.join(',');
        else if (field == QLatin1String("firstSignal"))
            got = opt(s.expectedTimeToFirstSignalMin);
        else if (field == QLatin1String("outcome"))
            got = opt(s.expectedTimeToOutcomeMin);
        else if (field == QLatin1String("proposedAt"))
            got = opt(s.proposedAt);
        else if (field == QLatin1String("name"))
            got = s.name;
        else if (field == QLatin1String("parent"))
            got = opt(s.parentStrategyId);
        else if (field == QLatin1String("cron"))
            got = opt(s.reviewCronSchedule);
        QCOMPARE(got, expected);
    }

    void hydratedReferences()
    {
        // Having goalIds does not produce goals: the referenced records come from "hydrated"
        // alone, and without it all three optionals stay unset.
        const Strategy bare = parse(R"({"goalIds":["g1"]})");
        QVERIFY(!bare.goals && !bare.subjects && !bare.playbooks);

        // Three outcomes in one reply: the goals list drops the bare 3 and keeps two records, the
        // empty subjects list is present but empty, and the playbooks text is not a list and so
        // counts as none. A goal without a name is kept with an empty one.
        const Strategy s = parse(
            R"({"hydrated":{"goals":[{"id":"g1"},3,{"id":"g2","name":"Grow"}],"subjects":[],"playbooks":"x"}})");
        QVERIFY(s.goals);
        QCOMPARE(s.goals->size(), 2);
        QCOMPARE(s.goals->at(0).id, QStringLiteral("g1"));
        QCOMPARE(s.goals->at(0).name, QString());
        QCOMPARE(s.goals->at(1).name, QStringLiteral("Grow"));
        QVERIFY(s.subjects && s.subjects->isEmpty());  // empty, not none
        QVERIFY(!s.playbooks);

        // A "hydrated" that is itself an array is treated as if it were missing, although it
        // contains an element.
        QVERIFY(!parse(R"({"hydrated":[1]})").goals);
    }

    void draftWhateverTheStatus_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<bool>("draft");
        // isDraft rests on the two instants: proposedAt is set and activatedAt is not. The status
        // plays no part, so this ACTIVE record is a draft while the PENDING one in the last row,
        // never proposed, is not.
        QTest::newRow("proposed, active status") << R"({"status":"ACTIVE","proposedAt":"2026-01-01T00:00:00Z"})" << true;
        QTest::newRow("proposed and activated")
            << R"({"proposedAt":"2026-01-01T00:00:00Z","activatedAt":"2026-01-02T00:00:00Z"})" << false;
        QTest::newRow("pending, never proposed") << R"({"status":"PENDING"})" << false;
    }
    void draftWhateverTheStatus()
    {
        QFETCH(QString, wire);
        QFETCH(bool, draft);
        QCOMPARE(parse(wire).isDraft(), draft);
    }

    void createdAtDefaultsToNow()
    {
        // The lower bound is set one second early, which leaves slack between this clock reading
        // and the one made while parsing. There is no upper bound.
        const QDateTime before = AppClock::nowUtc().addSecs(-1);
        for (const char* wire : {R"({})", R"({"createdAt":""})", R"({"createdAt":"no"})"}) {
            const Strategy s = parse(QString::fromLatin1(wire));
            // The loop covers a missing, an empty and an unparseable value within one test, so the
            // wire text is passed as the message to tell which of them failed. The default must
            // also be marked as UTC, not merely be the right moment.
            QVERIFY2(s.createdAt >= before && s.createdAt.timeSpec() == Qt::UTC, wire);
        }
    }

    // The short form of an action line.
    void actionSummary_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const QString long120 = QString(120, QLatin1Char('a'));
        QTest::newRow("empty") << "  "
                               << "";
        QTest::newRow("first sentence") << "  Draft a reply. Include the link. "
                                        << "Draft a reply";
        // A sentence end at index 0 would leave an empty title, so it is not used as a cut and the
        // text is kept whole.
        QTest::newRow("sentence at 0 not used") << ". Odd start"
                                                << ". Odd start";
        QTest::newRow("dash clause") << "Flag the article — with a follow-up"
                                     << "Flag the article";
        // The comma sits at index 7, too early to give a meaningful title, and the text is 52
        // characters long, so nothing is cut. In the next row the comma sits at index 38 and the
        // text ends there.
        QTest::newRow("comma too early") << "Flag it, then tell me what they wrote about the plan"
                                         << "Flag it, then tell me what they wrote about the plan";
        QTest::newRow("comma from 36") << "Watch the local paper every single day, and the radio"
                                       << "Watch the local paper every single day";
        // Text over 90 characters with no usable cut keeps its first 87 and gains an ellipsis, 88
        // characters in all. At exactly 90 nothing is removed, as the next row shows.
        QTest::newRow("long without cuts") << long120 << QString(87, QLatin1Char('a')) + QStringLiteral("…");
        QTest::newRow("exactly 90 kept") << QString(90, QLatin1Char('b')) << QString(90, QLatin1Char('b'));
        // The first sentence is 95 characters long, still over the limit, so the result is the
        // same 87 characters and ellipsis as for text without any cut.
        QTest::newRow("sentence past 90") << QString(95, QLatin1Char('c')) + QStringLiteral(". Next")
                                          << QString(87, QLatin1Char('c')) + QStringLiteral("…");
    }
    void actionSummary()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QCOMPARE(StrategyDraftDisplay::summary(text), title);
    }

    void cadencePhrases_data()
    {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("phrase");
        // The upper limits are inclusive, and the rows sit on both sides of several: 5 is still
        // near real-time and 6 is already hourly, 60 is hourly and 61 is every few hours, 1440 is
        // daily and 1441 is weekly. The phrase is a rough band, so a 6-minute cadence also reads
        // "every hour".
        QTest::newRow("1") << qint64(1) << "in near real-time";
        QTest::newRow("5") << qint64(5) << "in near real-time";
        QTest::newRow("6") << qint64(6) << "every hour";
        QTest::newRow("60") << qint64(60) << "every hour";
        QTest::newRow("61") << qint64(61) << "every few hours";
        QTest::newRow("240") << qint64(240) << "every few hours";
        QTest::newRow("1440") << qint64(1440) << "every day";
        QTest::newRow("1441") << qint64(1441) << "every week";
        QTest::newRow("10081") << qint64(10081) << "occasionally";
    }
    void cadencePhrases()
    {
        QFETCH(qint64, minutes);
        QFETCH(QString, phrase);
        QCOMPARE(StrategyDraftDisplay::cadencePhrase(minutes), phrase);
    }

    // What a version-1 draft tracks: accounts from the identifiers, topics from the subjects'
    // keywords and the decisions' "keyword:" bindings, each once, at its first place.
    void tracked()
    {
        // An identifier may be a single text or a list, and "keywords" among them gives topics and
        // not accounts. Topics are trimmed before they are compared, so "Ward 4" and " Ward 4 "
        // count once and the empty one is dropped. Of the bindings, "keyword: transport " adds
        // transport, "keyword:bus lanes" is already there, and "keywords:no" and "subject:a" lack
        // the exact prefix.
        const auto draft = StrategyDraftPayloadV1::fromJson(ordered_json::parse(R"({
            "narrative": " ", "conversationId": "c-1", "goalSummary": "  ",
            "subjects": [{"proposalId":"a","proposedName":"A","category":"person","identifiers":{"twitter":"solo","website":["a.example"],
                                                                               "keywords":["Ward 4"," Ward 4 ","","bus lanes"]}},
                         {"proposalId":"b","proposedName":"B","category":"person","reasoning":"  ","identifiers":{"linkedin":["okafor"]}}],
            "decisions": [{"proposalId":"d","name":"D","templateKey":"watch","cadence":{"clampedMinutes":0},"reasoning":" Because ",
                           "boundTo":["keyword: transport ","keywords:no","subject:a","keyword:bus lanes"],"actions":[]},
                          {"proposalId":"e","name":"E","templateKey":"watch","cadence":{"clampedMinutes":120},"actions":[]}],
            "routines": [{"routineType":"Digest","description":" ","cadence":" Mondays "}]})"));
        // Must come before the dereferences below: on failure QVERIFY returns from the test, so an
        // empty draft is not read.
        QVERIFY(draft);
        QStringList accounts;
        // The at sign belongs to the display form and depends on the platform: the twitter and
        // linkedin handles gain it, the website does not.
        for (const auto& a : StrategyDraftDisplay::allAccounts(*draft))
            accounts << a.platform + ':' + StrategyDraftDisplay::displayHandle(a.platform, a.handle);
        QCOMPARE(accounts, QStringList({"twitter:@solo", "website:a.example", "linkedin:@okafor"}));
        QCOMPARE(StrategyDraftDisplay::allTopics(*draft), QStringList({"Ward 4", "bus lanes", "transport"}));
        // Subject a gives no reasoning and subject b only blanks, so there is none to show. The
        // decision's " Because " does count for the topics and comes back trimmed.
        QCOMPARE(StrategyDraftDisplay::accountsReasoning(*draft), std::nullopt);
        QCOMPARE(StrategyDraftDisplay::topicsReasoning(*draft), std::optional<QString>(QStringLiteral("Because")));
        // A clamped value of 0 is not taken as the fastest cadence: of 0 and 120 the minimum is
        // 120.
        QCOMPARE(StrategyDraftDisplay::minCadenceMinutes(*draft), qint64(120));
        // The narrative and the goal summary are both blank, so the stock title appears.
        QCOMPARE(StrategyDraftDisplay::heroTitle(*draft), QStringLiteral("A plan I would put in motion"));
        // Neither decision has actions, so the only line comes from the routine. Its blank
        // description gives way to the routine type, which is why title and body are both
        // "Digest", and its cadence is trimmed to become the meta text.
        const auto lines = StrategyDraftDisplay::bullets(*draft);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.at(0).title, QStringLiteral("Digest"));
        QCOMPARE(lines.at(0).body, QStringLiteral("Digest"));
        QCOMPARE(lines.at(0).meta, std::optional<QString>(QStringLiteral("Mondays")));
        QVERIFY(!lines.at(0).expandable);
        QCOMPARE(StrategyDraftDisplay::cadenceObject(true, false), QStringLiteral("these accounts"));
        QCOMPARE(StrategyDraftDisplay::cadenceObject(false, true), QStringLiteral("these topics"));
        QCOMPARE(StrategyDraftDisplay::cadenceObject(false, false), QStringLiteral("these for you"));
    }

    // The ribbon names the brand the app runs as.
    void ribbonNamesTheBrand_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("caption");
        QTest::newRow("mendara") << "mendara"
                                 << "Mendara · just now";
        QTest::newRow("quorvel") << "quorvel"
                                 << "Quorvel · just now";
    }
    void ribbonNamesTheBrand()
    {
        QFETCH(QString, brand);
        QFETCH(QString, caption);
        QCOMPARE(StrategyDraftDisplay::ribbonCaption(brand), caption);
    }

    void minutesToHuman_data()
    {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0m";
        QTest::newRow("45") << qint64(45) << "45m";
        QTest::newRow("59") << qint64(59) << "59m";
        QTest::newRow("60") << qint64(60) << "1h";
        // The unit is chosen from the raw minutes and rounding comes after. 89 / 60 is 1.48 and
        // gives 1h, 90 / 60 is 1.5 and gives 2h, and 1439 / 60 is 23.98 and gives 24h, not 1d,
        // because 1439 is still below the 1440 where days begin.
        QTest::newRow("89 rounds down") << qint64(89) << "1h";
        QTest::newRow("90 half away from zero") << qint64(90) << "2h";
        QTest::newRow("1439") << qint64(1439) << "24h";
        QTest::newRow("1440") << qint64(1440) << "1d";
        QTest::newRow("2160 half up") << qint64(2160) << "2d";
        QTest::newRow("10080") << qint64(10080) << "7d";
    }
    void minutesToHuman()
    {
        QFETCH(qint64, minutes);
        QFETCH(QString, text);
        QCOMPARE(StrategyLabels::minutesToHuman(minutes), text);
    }

    void formatDate_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        // An instant ahead of now, as clocks that disagree can produce, reads as "Just now" and
        // not as a negative age.
        QTest::newRow("future") << qint64(-3600) << "Just now";
        QTest::newRow("59 s") << qint64(59) << "Just now";
        QTest::newRow("1 min") << qint64(60) << "1m ago";
        // Ages are cut down to whole units, unlike the rounding in minutesToHuman: 3599 seconds is
        // 59.98 minutes and shows 59m, and 86399 seconds shows 23h.
        QTest::newRow("59 min 59 s") << qint64(3599) << "59m ago";
        QTest::newRow("1 h") << qint64(3600) << "1h ago";
        QTest::newRow("23 h 59") << qint64(86399) << "23h ago";
        QTest::newRow("1 d") << qint64(86400) << "1d ago";
        QTest::newRow("6 d 23 h") << qint64(7 * 86400 - 1) << "6d ago";
    }
    void formatDate()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // The current time is passed in as a fixed value, so the rows give the same answer
        // whenever the test runs. A negative secondsAgo puts the instant after it.
        const QDateTime now = QDateTime(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC);
        QCOMPARE(StrategyLabels::formatDate(now.addSecs(-secondsAgo), now), text);
    }
    void formatDateOlderIsDayMonthYear()
    {
        const QDateTime t = QDateTime(QDate(2025, 3, 5), QTime(12, 0));  // local noon: the same date in every zone
        // At 30 days the relative form gives way to a date, with the day first and no leading
        // zeros: 5 March is "5/3/2025".
        QCOMPARE(StrategyLabels::formatDate(t, t.addDays(30)), QStringLiteral("5/3/2025"));
    }

    void scopeLine_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("line");
        QTest::newRow("one and three") << R"({"goalIds":["g"],"subjectIds":["a","b","c"]})"
                                       << "1 goal · 3 subjects";
        // Missing lists count as zero, and zero takes the plural. Only a count of one takes the
        // singular, chosen separately for goals and for subjects.
        QTest::newRow("none") << R"({})"
                              << "0 goals · 0 subjects";
        QTest::newRow("two and one") << R"({"goalIds":["g","h"],"subjectIds":["a"]})"
                                     << "2 goals · 1 subject";
    }
    void scopeLine()
    {
        QFETCH(QString, wire);
        QFETCH(QString, line);
        QCOMPARE(StrategyLabels::scopeLine(parse(wire)), line);
    }

    void queryComponent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("blanks and colon") << "Help me build a strategy for: Q3."
                                          << "Help+me+build+a+strategy+for%3A+Q3.";
        QTest::newRow("unreserved kept") << "a-b_c.d~e"
                                         << "a-b_c.d~e";
        // A blank is written as a plus, so a literal plus has to be escaped or it would read back
        // as a blank: "1+1 & 2" becomes 1%2B1, then +, %26, + and 2.
        QTest::newRow("plus and ampersand") << "1+1 & 2"
                                            << "1%2B1+%26+2";
        // Characters outside ASCII are escaped byte by byte from their UTF-8 form: é is the two
        // bytes C3 A9 and the long dash the three bytes E2 80 94.
        QTest::newRow("utf-8 bytes upper hex") << "café—"
                                               << "caf%C3%A9%E2%80%94";
        QTest::newRow("slash, hash, question") << "a/b#c?d=e"
                                               << "a%2Fb%23c%3Fd%3De";
    }
    void queryComponent()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(AuthoringService::encodeQueryComponent(text), encoded);
    }

    void prompts_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("restrategize");
        QTest::addColumn<QString>("strategize");
        QTest::newRow("named") << "  Q3 revenue "
                               << "I want to restrategize my plan for: Q3 revenue."
                               << "Help me build a strategy for: Q3 revenue.";
        // A label of blanks counts as no label, and the sentence changes as a whole so that it
        // does not end in an empty "for:".
        QTest::newRow("blanks only") << "   "
                                     << "I want to restrategize this strategy."
                                     << "Help me build a strategy for this goal.";
    }
    void prompts()
    {
        QFETCH(QString, label);
        QFETCH(QString, restrategize);
        QFETCH(QString, strategize);
        QCOMPARE(AuthoringService::restrategizePrompt(label), restrategize);
        QCOMPARE(AuthoringService::strategizePrompt(label), strategize);
        // The location takes the plain prompt and encodes it itself. A prompt encoded beforehand
        // would be escaped twice, turning %3A into %253A.
        QCOMPARE(AuthoringService::conversationLocation(QStringLiteral("c-1"),
                                                        AuthoringService::restrategizePrompt(QStringLiteral("Q3 revenue"))),
                 QStringLiteral("/conversation/c-1?query=I+want+to+restrategize+my+plan+for%3A+Q3+revenue."));
    }

    void unknownOriginIsRefused()
    {
        QVERIFY_THROWS_EXCEPTION(SetupSessionException, AuthoringService::parseOriginHint(QStringLiteral("Restrategize")));
        // The macro above checks only the exception's type, so the call is repeated to read its
        // message. This block would pass if nothing were thrown, which is why the macro check has
        // to stay.
        try {
            AuthoringService::parseOriginHint(QStringLiteral("Restrategize"));
        } catch (const SetupSessionException& e) {
            QCOMPARE(e.message, QStringLiteral("Unknown origin hint: Restrategize"));
        }
        QCOMPARE(AuthoringService::parseOriginHint(QStringLiteral("dashboard-typed")), SetupOriginHint::dashboardTyped);
    }

    // Hiding keeps the answer's pagination and metadata, so the totals still count the hidden.
    void hidePlaceholders_data()
    {
        QTest::addColumn<QList<int>>("statuses");  // per item: the status, named the placeholder when even index
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("pending placeholder hidden") << QList<int>{int(StrategyStatus::pending)} << QStringList{};
        // The name alone does not hide an item; the status must be pending as well. This one has
        // the placeholder's name but was abandoned, so it stays visible.
        QTest::newRow("abandoned placeholder shown") << QList<int>{int(StrategyStatus::abandoned)} << QStringList{"s0"};
        QTest::newRow("mixed") << QList<int>{int(StrategyStatus::pending), int(StrategyStatus::active),
                                             int(StrategyStatus::pending)}
                               << QStringList{"s1"};
    }
    void hidePlaceholders()
    {
        QFETCH(QList<int>, statuses);
        QFETCH(QStringList, kept);
        QList<Strategy> items;
        // Ids follow the index, so the mixed row builds s0, s1 and s2, with the placeholder name
        // on s0 and s2, and only s1 remains. The blanks around the name show that it is matched
        // after trimming.
        for (int i = 0; i < statuses.size(); ++i)
            items << named(QStringLiteral("s%1").arg(i),
                           i % 2 == 0 ? QStringLiteral("  (draft — Setup Session) ") : QStringLiteral("Real"),
                           StrategyStatus(statuses[i]));
        const auto out = StrategyLabels::hideAbandonedSetupDrafts(pageOf(items, 1, true, 40));
        QStringList ids;
        for (const auto& s : out.items)
            ids << s.id;
        QCOMPARE(ids, kept);
        QCOMPARE(out.pagination.total, 40);
        QVERIFY(out.pagination.hasNext);
        QCOMPARE(Json::string(*out.metadata, "note"), QStringLiteral("kept"));
    }

    // A page that hiding empties while the answer says more exist reads the next one; the last
    // page emptied shows as empty.
    void emptiedPageReadsOn()
    {
        QList<int> asked;
        // The answer for page n sits at index n - 1. The first two pages hold one placeholder each
        // and report more, and the third holds a real strategy and ends the list.
        const QList<PaginatedResponse<Strategy>> answers{
            pageOf({named("p1", "(draft — Setup Session)", StrategyStatus::pending)}, 1, true, 3),
            pageOf({named("p2", "(draft — Setup Session)", StrategyStatus::pending)}, 2, true, 3),
            pageOf({named("real", "Spring push", StrategyStatus::active)}, 3, false, 3),
        };
        // This lambda is a coroutine, and its captures are reached through the closure object. The
        // closure, asked and answers must therefore outlive the task, which holds because they are
        // named locals in scope during the wait below.
        auto list = [&](std::optional<QString>, PaginationParams params,
                        std::optional<QString>) -> QCoro::Task<PaginatedResponse<Strategy>> {
            asked << params.page;
            co_return answers.at(params.page - 1);
        };
        const ListPage page = apptest::waitForOrThrow(
            StrategiesPageViewModel::fetchVisiblePage(list, std::nullopt, std::nullopt, 1, 25));
        QCOMPARE(asked, QList<int>({1, 2, 3}));
        QCOMPARE(page.items.size(), 1);
        // The result carries the number of the page that was finally read, not the page 1 that was
        // requested.
        QCOMPARE(page.page, 3);
        QVERIFY(!page.hasNext);

        // The second part reuses this record of requests, so the three pages from the first part
        // have to go before it is compared again.
        asked.clear();
        const QList<PaginatedResponse<Strategy>> onlyPlaceholders{
            pageOf({named("p1", "(draft — Setup Session)", StrategyStatus::pending)}, 1, false, 1)};
        auto last = [&](std::optional<QString>, PaginationParams params,
                        std::optional<QString>) -> QCoro::Task<PaginatedResponse<Strategy>> {
            asked << params.page;
            co_return onlyPlaceholders.at(0);
        };
        const ListPage empty = apptest::waitForOrThrow(
            StrategiesPageViewModel::fetchVisiblePage(last, std::nullopt, std::nullopt, 1, 25));
        // With hasNext false there is nothing further to read, so one request is made and the
        // empty page is returned as it is.
        QCOMPARE(asked, QList<int>({1}));
        QVERIFY(empty.items.isEmpty());
    }

    // Another chip or another goal whose page fails shows the error and none of the strategies
    // shown before, which would read as the new choice's; the same list read again (a refresh, or
    // the same goal's route again) that fails keeps them under the notice.
    void listPageOneFails_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("anotherQuery");
        QTest::newRow("another chip") << "chip" << true;
        QTest::newRow("another goal") << "goal" << true;
        QTest::newRow("refresh") << "refresh" << false;
        QTest::newRow("the same goal again") << "same goal" << false;
    }
    void listPageOneFails()
    {
        QFETCH(QString, change);
        QFETCH(bool, anotherQuery);
        StrategiesPageViewModel vm;
        bool fail = false;
        QList<std::pair<std::optional<QString>, std::optional<QString>>> asked;  // goal, status
        vm.setListForTesting([&](std::optional<QString> goalId, PaginationParams,
                                 std::optional<QString> status) -> QCoro::Task<PaginatedResponse<Strategy>> {
            // The request is recorded before the possible failure, so failed reads are counted
            // too. Since this is a coroutine, the exception reaches whoever awaits the task and is
            // not thrown at the call itself.
            asked.append({goalId, status});
            if (fail)
                throw std::runtime_error("down");
            co_return pageOf(
                {named("s1", "Spring push", StrategyStatus::active), named("s2", "Donor drive", StrategyStatus::active)}, 1,
                false, 2);
        });
        vm.start(QStringLiteral("goal-1"));
        // The first load has to arrive before fail is set. Otherwise it could fail as well, and
        // there would be no earlier strategies to keep or to clear.
        QTRY_COMPARE(vm.list()->count(), 2);
        fail = true;
        if (change == u"chip")
            vm.setFilter(QStringLiteral("paused"));
        else if (change == u"goal")
            vm.start(QStringLiteral("goal-2"));
        else if (change == u"refresh")
            vm.refresh();
        else
            vm.start(QStringLiteral("goal-1"));
        QTRY_VERIFY(!vm.loading());
        // The first load and exactly one more: each change asks once, and a failure is not retried
        // on its own.
        QCOMPARE(asked.size(), 2);
        // Only the goal change alters the goal that is asked for. The chip, the refresh and the
        // repeated start all stay with goal-1.
        QCOMPARE(asked.last().first, std::optional<QString>(change == u"goal" ? "goal-2" : "goal-1"));
        // The error and the notice exclude each other: a new query sets the error, empties the
        // list and leaves the notice blank, while a repeated one leaves the error blank and
        // reports through the notice.
        if (anotherQuery) {
            QCOMPARE(vm.errorMessage(), QStringLiteral("I had trouble loading your strategies"));
            QCOMPARE(vm.list()->count(), 0);
            QCOMPARE(vm.refreshNotice(), QString());
        } else {
            QCOMPARE(vm.errorMessage(), QString());
            QCOMPARE(vm.list()->count(), 2);
            QCOMPARE(vm.refreshNotice(), AsyncViewModel::refreshFailedNotice);
        }
    }
};

// Q_OBJECT is used in a .cpp here, so the generated .moc has to be included after the class is
// defined. Without it the class has no meta-object code to link, and Qt Test finds its slots
// through that.
APP_TEST_CLASS(StrategyModelsTest)
#include "test_strategy_models.moc"
