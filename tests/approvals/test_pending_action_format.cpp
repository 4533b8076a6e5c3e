// How pending actions read: budgets per currency, the change chips, star ratings, recipient
// mixes, relative dates, the inbox rows and filters, and who may decide which kind of action.
#include "test_main.h"
#include "core/pending_action_format.h"
#include "utils/app_clock.h"

#include <QTest>

using namespace PendingActionFormat;

namespace {
// Takes a literal for the checks written inline; the table-driven tests parse their QString column
// through toStdString instead. The type is ordered_json because some expected texts depend on keys
// staying in the order they were written.
ordered_json parse(const char* text) { return ordered_json::parse(text); }
}  // namespace

// Qt Test runs a slot once per row of the table built by the slot of the same name plus _data.
// QFETCH and QTEST find columns by name at run time, so renaming a column or changing its type in
// addColumn has to be matched in the slot that reads it; the compiler will not notice a mismatch.
class PendingActionFormatTest : public QObject {
    Q_OBJECT
private slots:
    void budgets_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("dollars and cents") << "USD" << 1234.5 << "$1,234.50/day";
        QTest::newRow("lower-case usd") << "usd" << 40.0 << "$40/day";
        // Rounding to cents comes before the decision whether to show decimals. 1234.996 becomes
        // 1235.00 and loses them; deciding on the raw value would give $1,235.00.
        QTest::newRow("cents rounded before formatting") << "USD" << 1234.996 << "$1,235/day";
        // The same rule from the other side: the raw value is not whole, but it rounds to 1234.00
        // and so prints without decimals.
        QTest::newRow("a thousandth is no cents") << "USD" << 1234.0005 << "$1,234/day";
        // The cents keep their leading zero: 5 cents must read .05, not .5.
        QTest::newRow("five cents") << "USD" << 1234.05 << "$1,234.05/day";
        // Here the sign is a plain hyphen after the symbol. The shift chips below put a real minus
        // sign (U+2212) in front of the symbol.
        QTest::newRow("negative") << "USD" << -20.0 << "$-20/day";
        QTest::newRow("millions") << "USD" << 1234567.0 << "$1,234,567/day";
        QTest::newRow("euro has its own symbol") << "EUR" << 1234.0 << "€1,234/day";
        // A currency without a symbol of its own puts its code after the amount and before /day.
        QTest::newRow("pesos are not dollars") << "MXN" << 25.0 << "25 MXN/day";
        QTest::newRow("no symbol: the code") << "NOK" << 99.9 << "99.90 NOK/day";
        // 1e300 is far outside the range of a 64-bit integer, so no digits are attempted: a dash
        // replaces the number while the symbol and /day stay.
        QTest::newRow("too large to count") << "USD" << 1e300 << "$—/day";
    }
    void budgets()
    {
        QFETCH(QString, currency);
        QFETCH(double, amount);
        QTEST(formatBudget(currency, amount), "text");
    }

    void thousands_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0";
        QTest::newRow("999") << qint64(999) << "999";
        // First value that needs a separator; together with 999 it pins the boundary.
        QTest::newRow("1000") << qint64(1000) << "1,000";
        QTest::newRow("123456") << qint64(123456) << "123,456";
        QTest::newRow("1234567") << qint64(1234567) << "1,234,567";
    }
    void thousands()
    {
        QFETCH(qint64, n);
        QTEST(withThousandsSeparators(n), "text");
    }

    // The label is the change as a percentage of the current budget, rounded to a whole number: 40
    // to 55 is 15/40 = 37.5, shown as 38. The tone follows the direction: success for up, warning
    // for down, neutral for equal.
    void shiftChips_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("proposed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tone");
        QTest::newRow("up") << "USD" << 40.0 << 55.0 << "+38%"
                            << "success";
        // 25/60 is 41.67, shown as 42. The sign is U+2212, written as an escape because it is
        // easily mistaken for a hyphen.
        QTest::newRow("down uses the minus sign") << "USD" << 60.0 << 35.0 << "\u221242%"
                                                  << "warning";
        // An unchanged budget still prints a signed zero here, whereas adSpendDeltaChip says "No
        // change" in that case.
        QTest::newRow("equal") << "USD" << 50.0 << 50.0 << "+0%"
                               << "neutral";
        // A percentage of zero is undefined, so the chip falls back to the difference as money.
        // This form keeps two decimals even for whole amounts, unlike formatBudget, which would
        // print $10.
        QTest::newRow("from zero: the amount") << "USD" << 0.0 << 10.0 << "+$10.00"
                                               << "success";
        QTest::newRow("to less than zero") << "USD" << 0.0 << -2.5 << "\u2212$2.50"
                                           << "warning";
        QTest::newRow("from zero in euros") << "EUR" << 0.0 << 10.0 << "+€10.00"
                                            << "success";
        QTest::newRow("from zero in a code-only currency") << "NOK" << 0.0 << 10.0 << "+10.00 NOK"
                                                           << "success";
    }
    void shiftChips()
    {
        QFETCH(QString, currency);
        QFETCH(double, current);
        QFETCH(double, proposed);
        const auto chip = shiftChip(currency, current, proposed);
        QTEST(chip.label, "label");
        QTEST(chip.tone, "tone");
    }

    // A second chip with its own wording for the edge cases: a start from zero reads "New" instead
    // of an amount, and a change that rounds to 0% counts as none.
    void deltaChips_data()
    {
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("proposed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tone");
        // The tone is taken after rounding as well: 0.4% rounds to 0, so the chip is neutral
        // although the budget did go up.
        QTest::newRow("under half a percent") << 100.0 << 100.4 << "No change"
                                              << "neutral";
        QTest::newRow("half a percent rounds up") << 100.0 << 100.5 << "+1%"
                                                  << "success";
        QTest::newRow("new") << 0.0 << 10.0 << "New"
                             << "success";
        QTest::newRow("nothing to nothing") << 0.0 << 0.0 << "No change"
                                            << "neutral";
        // 5/40 is exactly 12.5%, and the expected 13 fixes that halves round away from zero for
        // decreases too.
        QTest::newRow("down") << 40.0 << 35.0 << "\u221213%"
                              << "warning";
        QTest::newRow("up") << 40.0 << 55.5 << "+39%"
                            << "success";
    }
    void deltaChips()
    {
        QFETCH(double, current);
        QFETCH(double, proposed);
        const auto chip = adSpendDeltaChip(current, proposed);
        QTEST(chip.label, "label");
        QTEST(chip.tone, "tone");
    }

    void amountsFromTheWire_data()
    {
        // The column holds JSON source, so a value with escaped quotes is a JSON string and one
        // without is a number or null.
        QTest::addColumn<QString>("json");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << "40" << 40.0;
        QTest::newRow("real") << "55.5" << 55.5;
        QTest::newRow("numeric text") << "\"20\"" << 20.0;
        // Unreadable input yields 0, so a caller cannot tell it from a real zero by the result
        // alone.
        QTest::newRow("other text") << "\"twenty\"" << 0.0;
        QTest::newRow("null") << "null" << 0.0;
        QTest::newRow("infinity as text") << "\"inf\"" << 0.0;
    }
    void amountsFromTheWire()
    {
        QFETCH(QString, json);
        QTEST(toDouble(ordered_json::parse(json.toStdString())), "value");
    }

    void labels()
    {
        // Without a name the label uses the last four characters of the id, as in 238511220 giving
        // 1220. An id as short as 238 adds nothing, and a given name wins over the id.
        QCOMPARE(adSetLabel(QString(), QStringLiteral("238")), QStringLiteral("Ad set"));
        QCOMPARE(adSetLabel(QString(), QStringLiteral("238511220")), QStringLiteral("Ad set 1220"));
        QCOMPARE(adSetLabel(QStringLiteral("Young renters"), QStringLiteral("238511220")), QStringLiteral("Young renters"));
        QCOMPARE(adPlatformLabel(QStringLiteral("meta")), QStringLiteral("Meta Ads"));
        // An unknown platform is not an error: its own text comes back in capitals.
        QCOMPARE(adPlatformLabel(QStringLiteral("pinterest")), QStringLiteral("PINTEREST"));
        const QString rule(100, QLatin1Char('r'));
        // The limit of 80 includes the ellipsis, so 100 characters become 79 plus the mark.
        QCOMPARE(truncated(rule), QString(79, QLatin1Char('r')) + QStringLiteral("…"));
        // A cut after 79 characters would end in one of the two spaces. Trailing space is removed
        // before the ellipsis is added, which leaves 78 letters.
        QCOMPARE(truncated(QString(78, QLatin1Char('r')) + QStringLiteral("  ") + QString(20, QLatin1Char('x'))),
                 QString(78, QLatin1Char('r')) + QStringLiteral("…"));
        // Exactly 80 characters fit and stay untouched.
        QCOMPARE(truncated(QString(80, QLatin1Char('r'))), QString(80, QLatin1Char('r')));
    }

    // Two steps are tested together: intFromPayload turns the JSON value into a whole number or
    // nothing, and starRating draws it.
    void stars_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("three") << "3"
                               << "★★★☆☆";
        QTest::newRow("a real is truncated") << "4.9"
                                             << "★★★★☆";
        // Text is held to a stricter rule than numbers: 4.9 as a number is cut to 4, but as text
        // it must be a whole number to count.
        QTest::newRow("a real as text is no rating") << "\"4.9\""
                                                     << "—";
        QTest::newRow("whole text") << "\"2\""
                                    << "★★☆☆☆";
        QTest::newRow("above five is five") << "9"
                                            << "★★★★★";
        // A rating below the range is still a rating and draws five empty stars; the dash is kept
        // for having no rating at all.
        QTest::newRow("below zero is none") << "-3"
                                            << "☆☆☆☆☆";
        QTest::newRow("absent") << "null"
                                << "—";
    }
    void stars()
    {
        QFETCH(QString, json);
        QTEST(starRating(intFromPayload(ordered_json::parse(json.toStdString()))), "text");
    }

    void confidence_data()
    {
        QTest::addColumn<QString>("json");
        // Confidence is clamped to 0 to 1, so -1 can never be a real result and is free to mean
        // "none".
        QTest::addColumn<double>("value");  // -1: none
        QTest::newRow("above one") << "1.7" << 1.0;
        QTest::newRow("text") << "\"0.456\"" << 0.456;
        QTest::newRow("not a number") << "\"high\"" << -1.0;
        QTest::newRow("negative") << "-0.2" << 0.0;
    }
    void confidence()
    {
        QFETCH(QString, json);
        QFETCH(double, value);
        const auto c = confidenceFromPayload(ordered_json::parse(json.toStdString()));
        QCOMPARE(c.value_or(-1.0), value);
    }

    void channelMix_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        // WhatsApp comes first although it sorts after e-mail and has the smaller count, so the
        // line follows the order in the payload. A JSON type that sorts its keys would break this
        // row.
        QTest::newRow("in map order, upper-cased") << R"({"whatsapp": 12, "email": 30})"
                                                   << "12 WHATSAPP · 30 EMAIL";
        QTest::newRow("zero and text left out") << R"({"sms": 0, "email": "4", "whatsapp": 2.7})"
                                                << "2 WHATSAPP";
        // The check for zero has to come after the fraction is cut off; testing 0.5 itself would
        // print "0 SMS".
        QTest::newRow("below one is left out") << R"({"sms": 0.5})"
                                               << "";
        QTest::newRow("not a map") << "[1, 2]"
                                   << "";
    }
    void channelMix()
    {
        QFETCH(QString, json);
        QTEST(formatChannelMix(ordered_json::parse(json.toStdString())), "text");
    }

    // Only the noun changes with the count, and the approved part stays even when it is 0.
    void counts()
    {
        QCOMPARE(recipientCountLine(24, 3), QStringLiteral("24 recipients · 3 already approved"));
        QCOMPARE(recipientCountLine(1, 0), QStringLiteral("1 recipient · 0 already approved"));
    }

    void inboxDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("59 s") << "2026-12-16T09:59:01Z"
                              << "Just now";
        // A time ahead of now, for instance from a clock that runs fast, must not give a negative
        // age.
        QTest::newRow("in the future") << "2026-12-16T11:00:00Z"
                                       << "Just now";
        QTest::newRow("5 min") << "2026-12-16T09:55:00Z"
                               << "5m ago";
        // The gap is 23.5 hours; ages are cut down to whole units, not rounded, so this is not yet
        // a day.
        QTest::newRow("23 h") << "2026-12-15T10:30:00Z"
                              << "23h ago";
        QTest::newRow("two days") << "2026-12-14T10:00:00Z"
                                  << "2d ago";
        // 23:30 UTC is already 6 March in zones east of UTC. The date is therefore taken from the
        // text and not from local time, and it prints as day/month/year without leading zeros.
        QTest::newRow("older: the text's own day") << "2025-03-05T23:30:00Z"
                                                   << "5/3/2025";
        QTest::newRow("unparsable") << "last Tuesday"
                                    << "last Tuesday";
        QTest::newRow("empty") << ""
                               << "";
    }
    void inboxDates()
    {
        QFETCH(QString, text);
        // A fixed "now" in UTC makes the ages in the table exact and independent of the machine's
        // clock and time zone.
        const QDateTime now(QDate(2026, 12, 16), QTime(10, 0), Qt::UTC);
        QTEST(inboxDate(text, now), "shown");
    }

    void reviewDates()
    {
        // The inputs are built from the same now that is passed in, so the ages hold whenever the
        // test runs. ISODate text drops milliseconds, which is why 30 hours and 90 minutes, well
        // away from a unit boundary, are suitable gaps.
        const QDateTime now = AppClock::now();
        QCOMPARE(humanizeReviewDate(now.addSecs(-30 * 3600).toUTC().toString(Qt::ISODate), now), QStringLiteral("1d ago"));
        QCOMPARE(humanizeReviewDate(now.addSecs(-90 * 60).toString(Qt::ISODate), now), QStringLiteral("1h ago"));
        const QDateTime tenDays = now.addDays(-10);
        // Older dates print as yyyy-MM-dd here, not in the day/month form of inboxDate. The
        // expected text is computed because the day depends on when the test runs.
        QCOMPARE(humanizeReviewDate(tenDays.toString(Qt::ISODate), now), tenDays.date().toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(humanizeReviewDate(QStringLiteral("soon"), now), QStringLiteral("soon"));
    }

    void texts()
    {
        QCOMPARE(humanizeClassification(QStringLiteral("NEEDS_REPLY")), QStringLiteral("Needs reply"));
        // With no sender name the "at" is left out too.
        QCOMPARE(composeSenderLine(QString(), QStringLiteral("Alder Road")), QStringLiteral("Alder Road"));
        QCOMPARE(composeSenderLine(QStringLiteral("Ruth"), QStringLiteral("Alder Road")), QStringLiteral("Ruth at Alder Road"));
        // Eight characters are kept and the ellipsis is added on top; an id that fits is returned
        // unchanged.
        QCOMPARE(shortId(QStringLiteral("dec-potholes-1")), QStringLiteral("dec-poth…"));
        QCOMPARE(shortId(QStringLiteral("dec-1")), QStringLiteral("dec-1"));
        const auto payload = parse(R"({"venue": "Library", "seats": 40})");
        // An object prints one "key: value" line per member, in payload order and without quotes
        // around strings. Any change of order would fail this check.
        QCOMPARE(stringifyPayload(&payload), QStringLiteral("venue: Library\nseats: 40"));
        // A list has no keys to print, so it is shown as compact JSON with its quotes.
        const auto list = parse(R"([1,"a"])");
        QCOMPARE(stringifyPayload(&list), QStringLiteral("[1,\"a\"]"));
        // The argument is a pointer so that a payload that is not there can be told apart from one
        // that is empty.
        QCOMPARE(stringifyPayload(nullptr), QStringLiteral("(no payload)"));
    }

    void inboxRows_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("subtitle");
        // With no actionType the record counts as a post, and the subtitle comes from
        // content.caption, not from payload.
        QTest::newRow("no type is a broadcast post") << R"({"content": {"caption": "Forty neighbours"}})"
                                                     << "Broadcast post"
                                                     << "Forty neighbours";
        QTest::newRow("lower-case type") << R"({"actionType": "dm_reply", "payload": {"draftText": "Hi"}})"
                                         << "Direct message"
                                         << "Hi";
        // With no currency given the row uses USD. The /day stands once, after the second amount,
        // and the currency code closes the line.
        QTest::newRow("ad spend change")
            << R"({"actionType": "AD_SPEND_CHANGE", "payload": {"platform": "META", "adAccountName": "Shop", "currentDailyBudget": 50, "proposedDailyBudget": 75}})"
            << "Ad spend change"
            << "Meta Ads · Shop · $50 → $75/day USD";
        // Amounts may arrive as text. This platform gets no label of its own, so the line opens
        // with the name of the action type.
        QTest::newRow("ad spend change in euros")
            << R"({"actionType": "AD_SPEND_CHANGE", "payload": {"platform": "X", "adAccountName": "Shop", "currency": "EUR", "currentDailyBudget": "50", "proposedDailyBudget": 75}})"
            << "Ad spend change"
            << "Ad spend change · Shop · €50 → €75/day EUR";
        // One budget is not enough to show a change, so the subtitle falls back to the reason
        // instead of pairing 50 with a made-up 0.
        QTest::newRow("ad spend change without a budget")
            << R"({"actionType": "AD_SPEND_CHANGE", "reason": "Spend is flat", "payload": {"currentDailyBudget": 50}})"
            << "Ad spend change"
            << "Spend is flat";
        // The count is the length of the shifts array; the entries are not inspected, so even an
        // empty object counts as one.
        QTest::newRow("one ad set")
            << R"({"actionType": "BUDGET_SHIFT", "payload": {"kind": "within-campaign", "withinCampaign": {"shifts": [{}]}}})"
            << "Budget shift"
            << "Budget shift · 1 ad set reallocated";
        // A missing withinCampaign block reads as zero shifts, not as an error.
        QTest::newRow("no ad sets")
            << R"({"actionType": "BUDGET_SHIFT", "payload": {"kind": "within-campaign", "platform": "GOOGLE"}})"
            << "Budget shift"
            << "Google Ads · 0 ad sets reallocated";
        QTest::newRow("cross-campaign")
            << R"({"actionType": "BUDGET_SHIFT", "payload": {"kind": "cross-campaign", "crossCampaign": {"from": {"currentDailyBudget": 25, "proposedDailyBudget": 5}, "to": {"currentDailyBudget": 10, "proposedDailyBudget": 30}}}})"
            << "Budget shift"
            << "Budget shift · Pull $25 → $5, send to $10 → $30";
        // Drafts are cut by another rule than truncated(): 80 characters are kept and the ellipsis
        // comes on top, 81 in all.
        QTest::newRow("decision draft of 81 characters")
            << QStringLiteral(R"({"actionType": "DECISION_DRAFT", "payload": {"draftBody": "%1"}})")
                   .arg(QString(81, QLatin1Char('d')))
            << "Draft ready for your review" << QString(80, QLatin1Char('d')) + QStringLiteral("…");
        QTest::newRow("decision draft of 80 characters")
            << QStringLiteral(R"({"actionType": "DECISION_DRAFT", "payload": {"draftBody": "%1"}})")
                   .arg(QString(80, QLatin1Char('d')))
            << "Draft ready for your review" << QString(80, QLatin1Char('d'));
        // In the raw string \n stays a JSON escape, which the parser turns into real line breaks.
        // The row is a single line, so markers and bullets go and the blocks are joined by one
        // space.
        QTest::newRow("decision draft in Markdown")
            << R"({"actionType": "DECISION_DRAFT", "payload": {"draftBody": "Thanks for flagging the pothole on **Station Road**.\n\n- Logged with _highways_"}})"
            << "Draft ready for your review"
            << "Thanks for flagging the pothole on Station Road. Logged with highways";
        QTest::newRow("subject")
            << R"({"actionType": "SUBJECT_SETUP", "payload": {"name": "Library", "category": "ORGANIZATION"}})"
            << "Add a new subject"
            << "Library · ORGANIZATION";
        // The text is fixed and needs nothing from the payload, which may be empty.
        QTest::newRow("vendor")
            << R"({"actionType": "VENDOR_RECONNECT", "payload": {}})"
            << "Reconnect vendor"
            << "A Decision is watching this vendor but I can't reach it — tap to re-run the connection from settings.";
    }
    void inboxRows()
    {
        QFETCH(QString, record);
        const auto row = project(ordered_json::parse(record.toStdString()));
        QTEST(row.label, "label");
        QTEST(row.subtitle, "subtitle");
    }

    void filters_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("actionType");
        QTest::newRow("absent") << ""
                                << "Everything"
                                << "";
        // A route that names no filter shows everything, with an empty action type standing for no
        // restriction.
        QTest::newRow("calendar") << "calendar"
                                  << "Everything"
                                  << "";
        QTest::newRow("AdSpend") << "AdSpend"
                                 << "Ad spend changes"
                                 << "AD_SPEND_CHANGE";
        // Case and underscores do not matter: AdSpend and ad_spend lead to the same filter.
        QTest::newRow("ad_spend") << "ad_spend"
                                  << "Ad spend changes"
                                  << "AD_SPEND_CHANGE";
        QTest::newRow("budgetshift") << "budgetShift"
                                     << "Budget shifts"
                                     << "BUDGET_SHIFT";
        QTest::newRow("messaging") << "Messaging"
                                   << "DM replies"
                                   << "DM_REPLY";
    }
    void filters()
    {
        QFETCH(QString, route);
        const auto filter = parseFilter(route);
        QTEST(filterLabel(filter), "label");
        QTEST(filterActionType(filter), "actionType");
    }

    void suggestions_data()
    {
        QTest::addColumn<QString>("suggestion");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tone");
        // Known suggestions match in any case.
        QTest::newRow("upper case") << "KEEP_EXISTING"
                                    << "Keep the existing event, decline the new invite"
                                    << "neutral";
        QTest::newRow("new time") << "propose_new_time"
                                  << "Propose a different time"
                                  << "info";
        QTest::newRow("empty") << ""
                               << "Awaiting your call"
                               << "neutral";
        // An unknown suggestion is shown as it came, with its capitals kept, so matching must not
        // alter the text used for display.
        QTest::newRow("unknown") << "Snooze"
                                 << "Snooze"
                                 << "neutral";
    }
    void suggestions()
    {
        QFETCH(QString, suggestion);
        const auto chip = suggestedActionChip(suggestion);
        QTEST(chip.label, "label");
        QTEST(chip.tone, "tone");
    }

    void clashes()
    {
        // Five entries give three titles: an object with an empty title still stands for an event
        // and gets a placeholder, while an empty string and a number are skipped.
        QCOMPARE(conflictTitles(parse(R"([{"title": "Briefing"}, {"title": ""}, "School run", "", 4])")),
                 QStringList({QStringLiteral("Briefing"), QStringLiteral("(untitled)"), QStringLiteral("School run")}));
        // A single object outside an array gives no titles, even though it has one.
        QVERIFY(conflictTitles(parse(R"({"title": "x"})")).isEmpty());
    }

    // Each kind of action needs its own right of a member acting for a leader; the own account has
    // every right.
    void rights_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("flag");
        QTest::newRow("post") << R"({})"
                              << "content_approval";
        QTest::newRow("decision draft") << R"({"actionType": "DECISION_DRAFT"})"
                                        << "content_approval";
        // Having recipients outweighs the type: the same REVIEW_REPLY without them needs
        // reviews_manage, as a row below shows. One recipient is enough to switch.
        QTest::newRow("broadcast to several") << R"({"actionType": "REVIEW_REPLY", "payload": {"recipients": [{"id": "a"}]}})"
                                              << "content_approval";
        QTest::newRow("budget shift") << R"({"actionType": "budget_shift"})"
                                      << "ads_management";
        QTest::newRow("ad spend") << R"({"actionType": "AD_SPEND_CHANGE"})"
                                  << "ads_management";
        QTest::newRow("review") << R"({"actionType": "REVIEW_REPLY"})"
                                << "reviews_manage";
        QTest::newRow("comment") << R"({"actionType": "COMMENT_REPLY"})"
                                 << "engagement_management";
        QTest::newRow("direct message") << R"({"actionType": "DM_REPLY"})"
                                        << "messaging_management";
        QTest::newRow("calendar") << R"({"actionType": "CALENDAR_CONFLICT"})"
                                  << "calendar_management";
        // An e-mail reply goes with content approval, not with the messaging right that a direct
        // message needs.
        QTest::newRow("e-mail") << R"({"actionType": "EMAIL_REPLY"})"
                                << "content_approval";
        QTest::newRow("captured memory") << R"({"actionType": "MEMORY_CAPTURE"})"
                                         << "memory_management";
    }
    void rights()
    {
        QFETCH(QString, record);
        QFETCH(QString, flag);
        const auto r = ordered_json::parse(record.toStdString());
        QCOMPARE(approvalFlagFor(r), flag);
        // nullopt means nobody is acting for someone else, so no flag is looked up.
        QVERIFY(mayDecide(r, std::nullopt));
        // A default-constructed set of permissions lacks the flag, so the same record is refused.
        // This shows that the later yes comes from the flag and not from the record.
        TeamMemberPermissions viewer;
        QVERIFY(!mayDecide(r, viewer));
        TeamMemberPermissions granted;
        // The result of setFlag is checked first, so a flag name it does not accept fails here and
        // not as a puzzling refusal in the next check.
        QVERIFY(granted.setFlag(flag, true));
        QVERIFY(mayDecide(r, granted));
    }

    void statuses()
    {
        QVERIFY(isFinalStatus(QStringLiteral("EXPIRED")));
        // SUPERSEDED is neither final nor answerable, so the two functions are not opposites and
        // one must not be derived from the other.
        QVERIFY(!isFinalStatus(QStringLiteral("SUPERSEDED")));
        QVERIFY(!isAnswerable(QStringLiteral("SUPERSEDED")));
        QVERIFY(isAnswerable(QStringLiteral("PENDING")));
        // A record without a status still counts as open for a decision.
        QVERIFY(isAnswerable(QString()));
        QCOMPARE(actionTypeOf(parse(R"({"actionType": "email_reply"})")), QStringLiteral("EMAIL_REPLY"));
        // The bare string is left out and only the object counts. Since approvalFlagFor depends on
        // recipients, what counts as one also affects which right is needed.
        QCOMPARE(recipientsOf(parse(R"({"payload": {"recipients": ["x", {"id": "a"}]}})")).size(), 1);
    }
};

// The .moc include that follows is needed because a Q_OBJECT class is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
APP_TEST_CLASS(PendingActionFormatTest)
#include "test_pending_action_format.moc"
