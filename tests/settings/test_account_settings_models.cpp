// The account settings' pure rules: the notification preference records (defaults, truncation,
// the suppressed channels, strict types, key orders), the reply envelope, the patch merge of the
// debounced save, the plan cells and tier order, the password checks and the admin roles.
#include "models/notification_preferences.h"
#include "pages/settings/diagnostics_settings_view_model.h"
#include "pages/settings/manage_plan_view_model.h"
#include "pages/settings/notifications_settings_view_model.h"
#include "pages/settings/privacy_settings_view_model.h"
#include "repositories/notification_preferences_repository.h"
#include "test_main.h"

namespace {
// Takes a plain literal for the cases that write their JSON inline; the table-driven cases parse
// their QString columns with toUtf8() themselves.
ordered_json prefsJson(const char* text) { return Json::parse(QByteArray(text)); }
// Joins the top-level keys in iteration order. ordered_json iterates in insertion order, so
// comparing the joined text checks the order as well as the presence of keys; nested objects are
// not entered.
QString keysOf(const ordered_json& j)
{
    QStringList keys;
    for (const auto& [k, v] : j.items())
        keys << Json::qstr(k);
    return keys.join(QLatin1Char(','));
}
}  // namespace

// Qt Test pairs a slot with the slot of the same name plus "_data": the table is filled first,
// then the test slot runs once per row and pulls its columns with QFETCH. The class has no fields,
// so no case depends on another having run. Everything called here is a record or a static rule,
// with no page, service or event loop; the service test covers those.
class AccountSettingsModelsTest : public QObject {
    Q_OBJECT
private slots:
    // What a preference set reads as: each row the wire text and the fields checked.
    void prefsFromWire_data()
    {
        QTest::addColumn<QString>("json");
        // A category reads key=push/email/inApp/score. Quiet hours read as a switch, start-end in
        // minutes after midnight, then the channels joined by "+". The digest reads as a switch
        // and its morning/midday/evening hours. The default window 1380-420 is 23:00 to 07:00, so
        // a start larger than the end is normal.
        QTest::addColumn<QString>("expected");  // version|categories|quiet|digest
        QTest::newRow("empty object: all defaults") << "{}"
                                                    << "1||off 1380-420 push|on 8/13/19";
        // Fractions are cut, not rounded: 2.9 gives 2 where rounding would give 3.
        QTest::newRow("version 2.9 truncated") << R"({"version":2.9})"
                                               << "2||off 1380-420 push|on 8/13/19";
        // The entry names only a score, so its channels come from the record's own defaults: push
        // on, email off, inApp on. The score 7.6 is cut to 7.
        QTest::newRow("score 7.6 truncated") << R"({"categories":{"a":{"minRelevanceScore":7.6}}})"
                                             << "1|a=1/0/1/7|off 1380-420 push|on 8/13/19";
        // A list in place of "categories" is read as no categories, while a list in place of
        // "quietHours" fails the read (see wrongTypesFail).
        QTest::newRow("categories not an object") << R"({"categories":[1,2]})"
                                                  << "1||off 1380-420 push|on 8/13/19";
        // "z" stays ahead of "a", so entries keep their wire order and are not sorted. "z" changes
        // push alone and keeps the other defaults.
        QTest::newRow("non-object entry dropped, others kept in order") << R"({"categories":{"z":{"push":false},"bad":3,"a":{}}})"
                                                                        << "1|z=0/0/1/-,a=1/0/1/-|off 1380-420 push|on 8/13/19";
        // An empty list is a stored choice to suppress nothing, so the default "push" must not
        // come back. The expected text therefore ends its quiet part with a bare space.
        QTest::newRow("suppressed empty stays empty") << R"({"quietHours":{"suppressedChannels":[]}})"
                                                      << "1||off 1380-420 |on 8/13/19";
        QTest::newRow("suppressed keeps only texts") << R"({"quietHours":{"suppressedChannels":["push",3,"email"]}})"
                                                     << "1||off 1380-420 push+email|on 8/13/19";
        QTest::newRow("suppressed not a list: default") << R"({"quietHours":{"suppressedChannels":"push"}})"
                                                        << "1||off 1380-420 push|on 8/13/19";
        // 1500 lies past 1439, the last minute of a day, yet the record keeps it. Clamping belongs
        // to the display rule tested in timeOfDayClamps; clamping here would change the stored
        // value on the next save.
        QTest::newRow("window across or equal kept as is")
            << R"({"quietHours":{"enabled":true,"startMinutes":1500,"endMinutes":1500}})"
            << "1||on 1500-1500 push|on 8/13/19";
        // Null counts as absent, not as a wrong type, and is handled field by field: morningHour
        // null falls back to 8 while eveningHour 21 beside it is kept.
        QTest::newRow("nulls take defaults")
            << R"({"version":null,"quietHours":null,"digest":{"morningHour":null,"eveningHour":21}})"
            << "1||off 1380-420 push|on 8/13/21";
    }
    void prefsFromWire()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        const NotificationPrefs p = NotificationPrefs::fromJson(Json::parse(json.toUtf8()));
        QStringList cats;
        // QString::number turns each switch into 1 or 0, and "-" marks a missing score so that it
        // can't be mistaken for a score of 0. {"z":{"push":false}} becomes z=0/0/1/-.
        for (const auto& [k, c] : p.categories)
            cats << k + "=" + QString::number(c.push) + "/" + QString::number(c.email) + "/" + QString::number(c.inApp) + "/" +
                        (c.minRelevanceScore ? QString::number(*c.minRelevanceScore) : QStringLiteral("-"));
        // All the fields go into one string so that a failing row prints the whole record,
        // including fields the row did not mean to touch.
        const QString got = QString::number(p.version) + "|" + cats.join(',') + "|" + (p.quietHours.enabled ? "on " : "off ") +
                            QString::number(p.quietHours.startMinutes) + "-" + QString::number(p.quietHours.endMinutes) + " " +
                            p.quietHours.suppressedChannels.join('+') + "|" + (p.digest.emailEnabled ? "on " : "off ") +
                            QString::number(p.digest.morningHour) + "/" + QString::number(p.digest.middayHour) + "/" +
                            QString::number(p.digest.eveningHour);
        QCOMPARE(got, expected);
    }

    // A present value of the wrong JSON type fails the whole read.
    void wrongTypesFail_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("quietHours a list") << R"({"quietHours":[]})";
        QTest::newRow("digest a string") << R"({"digest":"daily"})";
        // Text is not coerced to a switch, even when it spells one.
        QTest::newRow("push as text") << R"({"categories":{"a":{"push":"true"}}})";
        QTest::newRow("score as text") << R"({"categories":{"a":{"minRelevanceScore":"8"}}})";
        QTest::newRow("version as text") << R"({"version":"1"})";
        // nlohmann's get<int>() would turn true into 1, so the reader has to insist on a JSON
        // number before converting.
        QTest::newRow("hour a boolean") << R"({"digest":{"morningHour":true}})";
        // 1e12 is a valid JSON number but exceeds the int maximum of 2147483647. Converting such a
        // double to int is undefined in C++, so the range has to be tested before the fraction is
        // cut.
        QTest::newRow("minutes past int range") << R"({"quietHours":{"startMinutes":1e12}})";
    }
    void wrongTypesFail()
    {
        QFETCH(QString, json);
        // The parse is part of the checked expression, so a new row must be valid JSON for the
        // exception to come from the record reader.
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, NotificationPrefs::fromJson(Json::parse(json.toUtf8())));
    }

    void catalogEntryDefaults()
    {
        // With just a key, the entry gets the same channel defaults as a stored category without
        // fields, can be configured by the user, respects quiet hours and has no score.
        const auto bare = NotificationCategoryCatalogEntry::fromJson(prefsJson(R"({"key":"k"})"));
        QCOMPARE(bare.defaultChannels, CategoryPrefs{});
        QVERIFY(bare.userConfigurable);
        QVERIFY(!bare.breachesQuietHours);
        QVERIFY(!bare.defaultMinRelevance);
        const auto scored = NotificationCategoryCatalogEntry::fromJson(
            prefsJson(R"({"key":"k","defaultChannels":{"push":false},"defaultMinRelevance":8})"));
        // defaultPrefs() combines two catalogue fields into one CategoryPrefs: the channels from
        // defaultChannels and the score from defaultMinRelevance, here push off with a score of 8.
        QCOMPARE(scored.defaultPrefs().minRelevanceScore, std::optional<int>(8));
        QCOMPARE(scored.defaultPrefs().push, false);
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, NotificationCategoryCatalogEntry::fromJson(prefsJson(R"({"label":7})")));
        // A bare true is not shorthand for switching on all the channels; defaultChannels has to
        // be an object.
        QVERIFY_THROWS_EXCEPTION(Json::FormatError,
                                 NotificationCategoryCatalogEntry::fromJson(prefsJson(R"({"defaultChannels":true})")));
    }

    // What each record writes, in its key order.
    void keyOrders_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("keys");
        // Without a score the key is left out, not written as null.
        QTest::newRow("category without a score") << "category"
                                                  << "push,email,inApp";
        QTest::newRow("category with a score") << "scored"
                                               << "push,email,inApp,minRelevanceScore";
        QTest::newRow("quiet hours") << "quiet"
                                     << "enabled,startMinutes,endMinutes,suppressedChannels";
        QTest::newRow("digest") << "digest"
                                << "emailEnabled,morningHour,middayHour,eveningHour";
        // A default set still writes all four sections, though it holds no categories.
        QTest::newRow("whole set") << "prefs"
                                   << "version,categories,quietHours,digest";
    }
    void keyOrders()
    {
        // The name picks the record to build, and the last branch takes whatever the others don't
        // match. A new kind of row needs its own branch, or it would be checked against the whole
        // set.
        QFETCH(QString, record);
        QFETCH(QString, keys);
        ordered_json j;
        if (record == "category")
            j = CategoryPrefs{}.toJson();
        else if (record == "scored")
            j = CategoryPrefs{}.copyWith(std::nullopt, std::nullopt, std::nullopt, 9).toJson();
        else if (record == "quiet")
            j = QuietHours{}.toJson();
        else if (record == "digest")
            j = DigestPrefs{}.toJson();
        else
            j = NotificationPrefs{}.toJson();
        QCOMPARE(keysOf(j), keys);
    }

    void copyWithKeepsAndCarries()
    {
        // A nullopt argument means "keep this field", so the first three leave the channels alone
        // and the fourth sets the score. For the same reason nullopt can't be used to remove a
        // score.
        const CategoryPrefs scored = CategoryPrefs{}.copyWith(std::nullopt, std::nullopt, std::nullopt, 6);
        QCOMPARE(scored.copyWith(false).minRelevanceScore, std::optional<int>(6));  // a score is never cleared
        // Version 4 differs from the default of 1, so a copy that dropped the version and fell
        // back to the default would show up in the next check.
        NotificationPrefs p = NotificationPrefs::fromJson(prefsJson(R"({"version":4})"));
        QCOMPARE(p.copyWith(std::nullopt, QuietHours{}.copyWith(true)).version, 4);
        // categoriesWith() yields the categories including the given entry, ready to be the first
        // argument of copyWith(). Writing the result and reading it back shows that the score of 6
        // survives both directions.
        const auto round = NotificationPrefs::fromJson(p.copyWith(p.categoriesWith("a", scored)).toJson());
        QCOMPARE(round.category("a"), std::optional<CategoryPrefs>(scored));
    }

    // The envelope of both calls: the status is tested exactly, "data" must be an object.
    void envelope_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("ok");
        // The number of catalogue entries kept; refused rows carry 0, which is not looked at.
        QTest::addColumn<int>("catalog");
        QTest::newRow("success, empty data") << R"({"status":"success","data":{}})" << true << 0;
        QTest::newRow("ok, empty data") << R"({"status":"ok","data":{}})" << true << 0;
        // The status is case-sensitive: "ok" passes, "OK" is refused.
        QTest::newRow("OK in capitals") << R"({"status":"OK","data":{}})" << false << 0;
        QTest::newRow("error") << R"({"status":"error","data":{}})" << false << 0;
        QTest::newRow("no status") << R"({"data":{}})" << false << 0;
        // The list holds an object with a good status, but the reply itself must be an object, so
        // nothing inside is searched.
        QTest::newRow("a list") << R"([{"status":"ok"}])" << false << 0;
        QTest::newRow("data a list") << R"({"status":"ok","data":[]})" << false << 0;
        // Strictness stops at "data": inside it, a section of the wrong kind counts as missing and
        // the reply is still accepted.
        QTest::newRow("prefs not an object: defaults") << R"({"status":"ok","data":{"prefs":5,"catalog":[]}})" << true << 0;
        QTest::newRow("catalog not a list") << R"({"status":"ok","data":{"catalog":{"key":"a"}}})" << true << 0;
        // Of four elements, 7 and "b" are dropped and the two objects stay, hence 2. One bad
        // element doesn't cost the user the whole catalogue.
        QTest::newRow("catalog keeps objects only")
            << R"({"status":"ok","data":{"catalog":[{"key":"a"},7,"b",{"key":"c"}]}})" << true << 2;
    }
    void envelope()
    {
        QFETCH(QString, body);
        QFETCH(bool, ok);
        QFETCH(int, catalog);
        const ordered_json j = Json::parse(body.toUtf8());
        if (!ok) {
            // Caught by hand because the message matters as well as the type: every refused shape
            // must give the same sentence.
            try {
                NotificationPreferencesRepository::parseFetchReply(j);
                QFAIL("accepted");
            } catch (const NotificationPreferencesException& e) {
                QCOMPARE(e.message, QStringLiteral("Server returned an unexpected response shape."));
            }
            return;
        }
        const auto reply = NotificationPreferencesRepository::parseFetchReply(j);
        // Every accepted row is expected to yield default preferences, so a row carrying real
        // values in "prefs" would need a column of its own.
        QCOMPARE(reply.prefs, NotificationPrefs{});
        QCOMPARE(reply.catalog.size(), catalog);
    }

    // The debounced save's patch: categories merge per category, the other sections replace.
    void patchMerge_data()
    {
        QTest::addColumn<QStringList>("steps");  // key=json
        QTest::addColumn<QString>("patch");
        // The third step overwrites the first one's value for "a", while "b" stays untouched. "a"
        // also keeps its place ahead of "b", since overwriting a key in an ordered_json does not
        // move it.
        QTest::newRow("two categories, three changes")
            << QStringList{R"(categories={"a":{"push":false}})", R"(categories={"b":{"email":true}})",
                           R"(categories={"a":{"push":true}})"}
            << R"({"categories":{"a":{"push":true},"b":{"email":true}}})";
        // Sections that were not changed stay out of the patch altogether; no empty "categories"
        // object is added.
        QTest::newRow("quiet hours and digest only")
            << QStringList{R"(quietHours={"enabled":true})", R"(digest={"morningHour":6})"}
            << R"({"quietHours":{"enabled":true},"digest":{"morningHour":6}})";
        QTest::newRow("later quiet hours replace")
            << QStringList{R"(quietHours={"enabled":true})", R"(quietHours={"enabled":false})"}
            << R"({"quietHours":{"enabled":false}})";
    }
    void patchMerge()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, patch);
        ordered_json p = ordered_json::object();
        for (const QString& step : steps) {
            // Only the first "=" separates key from JSON, so the JSON part may contain more of
            // them. The step digest={"morningHour":6} splits into "digest" and {"morningHour":6}.
            const qsizetype eq = step.indexOf('=');
            NotificationsSettingsViewModel::mergeIntoPatch(p, Json::sstr(step.left(eq)), Json::parse(step.mid(eq + 1).toUtf8()));
        }
        // Both sides are compared as dumped text, which makes the key order count and lets a
        // failure print both patches. The expected text is parsed and dumped first so that its
        // spacing doesn't matter.
        QCOMPARE(Json::qstr(p.dump()), Json::qstr(Json::parse(patch.toUtf8()).dump()));
    }

    void timeOfDayClamps_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        // 6 * 60 + 45 = 405.
        QTest::newRow("06:45") << 405 << 6 << 45;
        // Values beyond the day stop at 1439, which is 23 * 60 + 59. Wrapping round would show
        // 01:00 instead.
        QTest::newRow("1500 clamps to 23:59") << 1500 << 23 << 59;
        // Wrapping would turn -5 into 23:55; clamping gives midnight.
        QTest::newRow("negative clamps to 00:00") << -5 << 0 << 0;
    }
    void timeOfDayClamps()
    {
        QFETCH(int, minutes);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QCOMPARE(NotificationsSettingsViewModel::minutesToTimeOfDay(minutes), std::make_pair(hour, minute));
    }

    // A card: the slider only with a catalogue default, the score from the user's entry else the
    // default, the thumb clamped into 5..10.
    void categoryCard_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("prefs");
        QTest::addColumn<QString>("expected");  // push,email,inApp,hasSlider,score,sliderValue
        QTest::newRow("defaults with score") << R"({"key":"d","defaultMinRelevance":8})"
                                             << "{}"
                                             << "1,0,1,1,8,8";
        // Only the thumb is moved: max(3, 5) = 5, while "score" still reports the stored 3. The
        // two values have to stay separate, or the card would show a score the user never saved.
        QTest::newRow("stored 3: thumb at 5") << R"({"key":"d","defaultMinRelevance":8})"
                                              << R"({"categories":{"d":{"minRelevanceScore":3}}})"
                                              << "1,0,1,1,3,5";
        // The user's entry replaces the catalogue's channels as a whole. It lacks "email", so
        // email takes the record's default of off, not the catalogue's true. The stored 9 is still
        // reported, but without a catalogue default there is no slider to show it.
        QTest::newRow("no default: no slider though a score is stored")
            << R"({"key":"d","defaultChannels":{"email":true}})"
            << R"({"categories":{"d":{"push":false,"minRelevanceScore":9}}})"
            << "0,0,1,0,9,9";
    }
    void categoryCard()
    {
        QFETCH(QString, entry);
        QFETCH(QString, prefs);
        QFETCH(QString, expected);
        const QVariantMap card = NotificationsSettingsViewModel::cardOf(
            NotificationCategoryCatalogEntry::fromJson(Json::parse(entry.toUtf8())),
            NotificationPrefs::fromJson(Json::parse(prefs.toUtf8())));
        QStringList got;
        // The switches are read as 1 or 0, and the two numbers below as text, so a number missing
        // from the card would appear as an empty part instead of a 0.
        for (const char* f : {"push", "email", "inApp", "hasSlider"})
            got << QString::number(card.value(f).toBool());
        got << card.value("score").toString() << card.value("sliderValue").toString();
        QCOMPARE(got.join(','), expected);
    }

    // A plan's cell for a feature key.
    void planCells_data()
    {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("cell");
        QTest::newRow("999") << R"({"monthlyCredits":999})"
                             << "monthlyCredits"
                             << "999";
        QTest::newRow("1,000") << R"({"monthlyCredits":1000})"
                               << "monthlyCredits"
                               << "1K";
        // 1500 / 1000 = 1.5, shown as 2K.
        QTest::newRow("1,500 rounds half up") << R"({"monthlyCredits":1500})"
                                              << "monthlyCredits"
                                              << "2K";
        // The unit is chosen before rounding: 999999 is below a million, so it is divided by 1000,
        // and 999.999 rounds to 1000 with the K kept. It doesn't move on to 1M.
        QTest::newRow("999,999") << R"({"monthlyCredits":999999})"
                                 << "monthlyCredits"
                                 << "1000K";
        // 2.5 becomes 3, which sets half up apart from rounding halves to the even number, where
        // the result would be 2M.
        QTest::newRow("2,500,000") << R"({"monthlyCredits":2500000})"
                                   << "monthlyCredits"
                                   << "3M";
        QTest::newRow("0") << R"({"monthlyCredits":0})"
                           << "monthlyCredits"
                           << "0";
        // Missing credits read as 0, unlike the other features, where a missing or zero value
        // shows a dash.
        QTest::newRow("missing credits") << R"({})"
                                         << "monthlyCredits"
                                         << "0";
        QTest::newRow("news feeds 3") << R"({"features":{"newsFeeds":3}})"
                                      << "newsFeeds"
                                      << "3";
        QTest::newRow("news feeds 0") << R"({"features":{"newsFeeds":0}})"
                                      << "newsFeeds"
                                      << "\u2014";
        // A number written as text is not parsed; it counts as no value.
        QTest::newRow("digests as text") << R"({"features":{"digestsPerDay":"3"}})"
                                         << "digestsPerDay"
                                         << "\u2014";
        QTest::newRow("schedules max 0") << R"({"limits":{"customSchedules":{"max":0}}})"
                                         << "customSchedules"
                                         << "\u2014";
        // A negative maximum shows the dash, the same as 0, and is not presented as "unlimited".
        QTest::newRow("schedules max -1") << R"({"limits":{"customSchedules":{"max":-1}}})"
                                          << "customSchedules"
                                          << "\u2014";
        QTest::newRow("schedules max 5") << R"({"limits":{"customSchedules":{"max":5}}})"
                                         << "customSchedules"
                                         << "5";
        // This key and customSchedules are read from limits.<key>.max, whereas the feed, digest
        // and switch keys come from "features".
        QTest::newRow("twitter max 25") << R"({"limits":{"twitterTracking":{"max":25}}})"
                                        << "twitterTracking"
                                        << "25";
        // A "limits" of the wrong kind must give a dash, not an exception, so that one odd plan
        // doesn't break the table.
        QTest::newRow("limits not an object") << R"({"limits":3})"
                                              << "twitterTracking"
                                              << "\u2014";
        QTest::newRow("sm accounts true") << R"({"features":{"smAccounts":true}})"
                                          << "smAccounts"
                                          << "\u2713";
        QTest::newRow("auto-engage false") << R"({"features":{"autoEngage":false}})"
                                           << "autoEngage"
                                           << "\u2014";
        // A switch feature needs a real true; the number 1 doesn't count as one.
        QTest::newRow("proposals as 1") << R"({"features":{"proposals":1}})"
                                        << "proposals"
                                        << "\u2014";
        // The value is true, yet the dash appears: a key must be one the rule knows, and is not
        // simply looked up in "features".
        QTest::newRow("unknown key") << R"({"features":{"x":true}})"
                                     << "x"
                                     << "\u2014";
    }
    void planCells()
    {
        QFETCH(QString, plan);
        QFETCH(QString, key);
        QFETCH(QString, cell);
        QCOMPARE(ManagePlanViewModel::featureValue(Json::parse(plan.toUtf8()), key), cell);
    }

    void planOrderAndBodies_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("tiers");
        // Four plans come in and two go out. "pro" is dropped because tiers match by exact case,
        // the second FREE because its tier is already taken, and FREE moves ahead of PRO whatever
        // the wire order.
        QTest::newRow("PRO before FREE on the wire, lower-case decoy")
            << R"({"data":[{"tier":"PRO"},{"tier":"FREE"},{"tier":"pro"},{"tier":"FREE","name":"second"}]})"
            << "FREE,PRO";
        // The list may come bare or under "data"; plansOf() accepts both.
        QTest::newRow("a bare list") << R"([{"tier":"AGENCY"},{"tier":"BASIC"}])"
                                     << "BASIC,AGENCY";
        QTest::newRow("data null") << R"({"data":null})"
                                   << "";
        QTest::newRow("a string body") << R"("plans")"
                                       << "";
        // A tier outside the known order is left out, not appended at the end.
        QTest::newRow("unknown tiers only") << R"({"data":[{"tier":"GOLD"}]})"
                                            << "";
    }
    void planOrderAndBodies()
    {
        QFETCH(QString, body);
        QFETCH(QString, tiers);
        QStringList got;
        // plansOf() finds the list in the body and orderedPlans() then filters and sorts it. The
        // result is kept in a variable because its first plan is looked at again after the loop.
        const auto ordered = ManagePlanViewModel::orderedPlans(ManagePlanViewModel::plansOf(Json::parse(body.toUtf8())));
        for (const auto& p : ordered)
            got << Json::qstr(p["tier"].get<std::string>());
        QCOMPARE(got.join(','), tiers);
        // The duplicate FREE plan is the one with a "name", so a first plan without that key
        // proves the earlier one won. The condition also keeps first() from being called on the
        // empty lists of other rows.
        if (tiers.startsWith("FREE,PRO"))
            QVERIFY(!ordered.first().contains("name"));  // the first plan of a tier is the one shown
    }

    // The day has no leading zero: "Mar 5", not "Mar 05".
    void planDate() { QCOMPARE(ManagePlanViewModel::planDate(QDate(2026, 3, 5)), QStringLiteral("Mar 5, 2026")); }

    // The page's checks, in their order, on the text as typed.
    void passwordChecks_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("confirm");
        // An empty problem means the passwords pass.
        QTest::addColumn<QString>("problem");
        // The texts also differ, so this row fixes that the check for empty fields comes before
        // the comparison.
        QTest::newRow("new empty") << ""
                                   << "abcdef"
                                   << "Please fill in all required fields";
        QTest::newRow("confirmation empty") << "abcdef"
                                            << ""
                                            << "Please fill in all required fields";
        QTest::newRow("differ in the last character") << "abcdef"
                                                      << "abcdeg"
                                                      << "New passwords do not match";
        // Both faults apply, as "abc" is too short as well; the mismatch is reported because
        // length is checked last.
        QTest::newRow("differ and short: mismatch first") << "abc"
                                                          << "abd"
                                                          << "New passwords do not match";
        QTest::newRow("five characters") << "abcde"
                                         << "abcde"
                                         << "Password must be at least 6 characters long";
        QTest::newRow("six characters") << "abcdef"
                                        << "abcdef"
                                        << "";
        // If the text were trimmed, this would be empty and give the "required fields" message.
        // Blanks are legitimate password characters and count towards the six.
        QTest::newRow("six blanks, untrimmed") << "      "
                                               << "      "
                                               << "";
        QTest::newRow("trailing blank counts in the comparison") << "abcdef "
                                                                 << "abcdef"
                                                                 << "New passwords do not match";
        // QString::size() counts UTF-16 code units, and U+1F600 needs two of them: 2 * 2 = 4,
        // below 6.
        QTest::newRow("two emoji are four code units") << "\U0001F600\U0001F600"
                                                       << "\U0001F600\U0001F600"
                                                       << "Password must be at least 6 characters long";
        // 3 * 2 = 6 reaches the minimum, although the user sees three characters.
        QTest::newRow("three emoji are six code units") << "\U0001F600\U0001F600\U0001F600"
                                                        << "\U0001F600\U0001F600\U0001F600"
                                                        << "";
    }
    void passwordChecks()
    {
        QFETCH(QString, next);
        QFETCH(QString, confirm);
        QFETCH(QString, problem);
        // Passing here doesn't settle the matter: the service applies a minimum of its own, and
        // the service test has it refuse the seven-character "abcdefg", which this rule accepts.
        QCOMPARE(PrivacySettingsViewModel::passwordProblem(next, confirm), problem);
    }

    void adminRoles_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("admin");
        QTest::newRow("ADMIN") << "ADMIN" << true;
        QTest::newRow("admin") << "admin" << true;
        // Mixed case is accepted, so the role is compared without regard to case, unlike the plan
        // tiers and the reply status.
        QTest::newRow("Debug") << "Debug" << true;
        // Owning an account doesn't make someone an admin; the role has to be one of the accepted
        // names.
        QTest::newRow("OWNER") << "OWNER" << false;
        QTest::newRow("none") << "" << false;
        // The whole text has to match; starting with "ADMIN" is not enough.
        QTest::newRow("ADMINISTRATOR") << "ADMINISTRATOR" << false;
    }
    void adminRoles()
    {
        QFETCH(QString, role);
        QFETCH(bool, admin);
        QCOMPARE(DiagnosticsSettingsViewModel::isAdminRole(role), admin);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the generated .moc has to be included below it;
// without that include its meta-object code would be missing at link time.
APP_TEST_CLASS(AccountSettingsModelsTest)

#include "test_account_settings_models.moc"
