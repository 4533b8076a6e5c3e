// The dashboard module providers: the texts, colours and priorities each builds from its module's
// data, its no-widget conditions, its failures on mistyped data, and the generic list provider.
#include "providers/widget_providers.h"
#include "services/service_locator.h"
#include "test_main.h"
#include "wait_for.h"

#include <map>

namespace {
// Builds one provider per module and keys it by its own moduleId(), so the tables can name a
// module in plain text. Two providers with the same id would leave only the later one in the map.
std::map<QString, std::shared_ptr<ModuleWidgetProvider>> dedicated()
{
    std::map<QString, std::shared_ptr<ModuleWidgetProvider>> out;
    // std::move is only a cast here: p is emptied when the assignment itself runs, after
    // moduleId() has been read from it for the key.
    auto add = [&](std::shared_ptr<ModuleWidgetProvider> p) { out[p->moduleId()] = std::move(p); };
    add(std::make_shared<TaskWidgetProvider>());
    add(std::make_shared<CalendarWidgetProvider>());
    add(std::make_shared<CalendarQueueWidgetProvider>());
    add(std::make_shared<InboxQueueWidgetProvider>());
    add(std::make_shared<TodayBriefingWidgetProvider>());
    add(std::make_shared<AnalyticsWidgetProvider>());
    add(std::make_shared<ConversationsWidgetProvider>());
    add(std::make_shared<DecisionActionExecutionsWidgetProvider>());
    add(std::make_shared<GoalsWidgetProvider>());
    add(std::make_shared<StrategiesWidgetProvider>());
    add(std::make_shared<CompetitorsWidgetProvider>());
    add(std::make_shared<MentionsDossierWidgetProvider>());
    add(std::make_shared<ConstituencyHeatMapWidgetProvider>());
    add(std::make_shared<EngagementQueueWidgetProvider>());
    add(std::make_shared<MessagingQueueWidgetProvider>());
    add(std::make_shared<ReviewsWidgetProvider>());
    add(std::make_shared<InvoicesWidgetProvider>());
    add(std::make_shared<CashPositionWidgetProvider>());
    add(std::make_shared<SmActivityWidgetProvider>());
    add(std::make_shared<VendorHealthWidgetProvider>());
    // The generic provider gets its title, icon and noun from outside. The noun ends up in the
    // subtitle, as in "Showing 3 of 8 leaders".
    add(std::make_shared<GenericListWidgetProvider>(QStringLiteral("party_leader_spotlight"), 14,
                                                    QStringLiteral("Leader Spotlight"), 57759, QStringLiteral("leaders")));
    add(std::make_shared<GenericListWidgetProvider>(QStringLiteral("retail_attendance"), 11, QStringLiteral("Staff Attendance"),
                                                    58903, QStringLiteral("updates")));
    add(std::make_shared<GenericListWidgetProvider>(QStringLiteral("minor_module"), 6, QStringLiteral("Minor"), 1,
                                                    QStringLiteral("things")));
    return out;
}

QString priorityName(WidgetPriority p) { return WidgetEnums::name(p); }
// JSON text of a list with n entries, numbered from 0: items(2) holds the ids i0 and i1 with the
// titles "Item 0" and "Item 1". It returns text, not a JSON value, so rows can splice it into a
// larger object.
QString items(int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QStringLiteral(R"({"id": "i%1", "title": "Item %1"})").arg(i);
    return QLatin1Char('[') + list.join(QLatin1Char(',')) + QLatin1Char(']');
}
}  // namespace

// Table-driven checks that hand JSON straight to buildWidget() and hasWidgetFor(), with no
// orchestrator involved. The providers are built once and shared by all cases and rows, so a
// result must depend only on the data passed in, never on an earlier row.
class WidgetProviderTest : public QObject {
    Q_OBJECT
    std::map<QString, std::shared_ptr<ModuleWidgetProvider>> providers = dedicated();

private slots:
    // "null" module data stands for none; an empty expected text leaves that field unchecked.
    void texts_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("description");

        // The subtitle follows overdueCount, not the length of the list: the count says 1 although
        // four tasks are given. Only the first three become lines. HIGH gets the red mark, MEDIUM
        // the yellow one, a task without a priority none, and a missing title is replaced by a
        // default.
        QTest::newRow("tasks: one overdue")
            << "tasks"
            << R"({"overdueCount": 1, "overdueTasks": [{"title": "Call Ana", "priority": "HIGH"}, {"priority": "MEDIUM"}, {"title": "Plain"}, {"title": "Fourth"}]})"
            << "Overdue Tasks"
            << "1 task needs attention"
            << "🔴 Call Ana\n🟡 Untitled task\nPlain";
        // The count alone is enough; the list of tasks may be missing. From 1 to 3 both the noun
        // and the verb change: "task needs", "tasks need".
        QTest::newRow("tasks: three overdue") << "tasks"
                                              << R"({"overdueCount": 3})"
                                              << "Overdue Tasks"
                                              << "3 tasks need attention"
                                              << "";
        // With no overdue count the blocked tasks take over both title and subtitle.
        QTest::newRow("tasks: blocked") << "tasks"
                                        << R"({"blockedCount": 2, "blockedTasks": []})"
                                        << "Blocked Tasks"
                                        << "2 waiting on something"
                                        << "";
        // staleCount has a title of its own, while upcoming tasks and an empty object share the
        // plain "Tasks".
        QTest::newRow("tasks: drifting") << "tasks"
                                         << R"({"staleCount": 1})"
                                         << "Tasks Drifting"
                                         << "1 in progress with no update in days"
                                         << "";
        QTest::newRow("tasks: upcoming") << "tasks"
                                         << R"({"upcomingCount": 3})"
                                         << "Tasks"
                                         << "3 upcoming"
                                         << "";
        // An empty object is not the same as no data: it still builds a widget, whereas null
        // builds none for this module, as conditions_data() shows.
        QTest::newRow("tasks: nothing") << "tasks"
                                        << R"({})"
                                        << "Tasks"
                                        << "Nothing on your plate right now"
                                        << "";

        // An overdue count is enough to show the counts, and the zero events are then spelled out.
        // The "Nothing scheduled" text of the next row needs both to be absent.
        QTest::newRow("calendar: overdue only") << "calendar"
                                                << R"({"upcomingEventsCount": 0, "overdueCount": 2})"
                                                << "Upcoming Events"
                                                << "0 events • 2 overdue"
                                                << "";
        QTest::newRow("calendar: nothing") << "calendar"
                                           << R"({})"
                                           << "Upcoming Events"
                                           << "Nothing scheduled"
                                           << "";
        // The time is shown as written in the data, 18:30 as 6:30 PM, without conversion from its
        // +02:00 offset. The second event has a date that can't be parsed: its line simply ends
        // after the title, and without an eventType it gets the pin.
        QTest::newRow("calendar: one event with time")
            << "calendar"
            << R"({"upcomingEventsCount": 1, "upcomingEvents": [{"title": "Surgery", "startDate": "2026-12-17T18:30:00+02:00", "eventType": "MEETING"}, {"startDate": "soon"}]})"
            << "Upcoming Events"
            << "1 event"
            << "📅 Surgery - Dec 17, 6:30 PM\n📌 Untitled event";

        // A headline wins over the number of preview items and is trimmed first. The preview entry
        // is a bare number, which does no harm because the entries are not read for the text.
        QTest::newRow("calendar queue: headline") << "calendar_queue"
                                                  << R"({"analysis": {"headline": "  Two clashes  "}, "previewItems": [1]})"
                                                  << "Calendar decisions"
                                                  << "Two clashes"
                                                  << "";
        // Without a headline the preview items are counted, and the singular is used for exactly
        // one.
        QTest::newRow("calendar queue: one") << "calendar_queue"
                                             << "{\"previewItems\": " + items(1) + "}"
                                             << "Calendar decisions"
                                             << "1 calendar decision ready"
                                             << "";
        // A headline of blanks only is trimmed to nothing and so treated as missing.
        QTest::newRow("calendar queue: none") << "calendar_queue"
                                              << R"({"analysis": {"headline": " "}})"
                                              << "Calendar decisions"
                                              << "Nothing waiting"
                                              << "";
        QTest::newRow("inbox queue: two") << "inbox_queue"
                                          << "{\"previewItems\": " + items(2) + "}"
                                          << "Inbox queue"
                                          << "2 emails ready for your decision"
                                          << "";
        // The analysis is there but has no headline, and there are no preview items, so the
        // queue's own quiet text is used.
        QTest::newRow("inbox queue: clear") << "inbox_queue"
                                            << R"({"analysis": {}})"
                                            << "Inbox queue"
                                            << "Inbox is clear"
                                            << "";
        // The title comes from the data here, trimmed, where the calendar and inbox queues keep a
        // fixed one.
        QTest::newRow("today: titled") << "today_briefing"
                                       << "{\"title\": \" Monday \", \"previewItems\": " + items(1) + "}"
                                       << "Monday"
                                       << "1 block today"
                                       << "";
        QTest::newRow("today: untitled") << "today_briefing"
                                         << R"({"title": "", "analysis": {}})"
                                         << "Today"
                                         << "Nothing scheduled"
                                         << "";

        // Exactly one million is still written in thousands: 1000000 / 1000 gives 1000.0K. With no
        // platforms the description falls back to a general sentence.
        QTest::newRow("analytics: millions") << "analytics"
                                             << R"({"totalFollowers": 1000000})"
                                             << "Social Media Analytics"
                                             << "1000.0K followers"
                                             << "Your social media performance summary";
        // 999 stays below the step to thousands, while 1500.7 becomes 1.5K. The growth of 4.25 is
        // exact in binary, so +4.3% pins rounding away from zero; rounding half to even would
        // print 4.2. A platform without a name or figures still gets a line, with a default name
        // and 0.
        QTest::newRow("analytics: all parts")
            << "analytics"
            << R"({"totalFollowers": 999, "summary": {"totalEngagement": 1500.7, "growthRate": 4.25}, "platforms": [{"platform": "twitter", "metrics": {"engagement": 1200}}, {"metrics": {}}, {"platform": "tikTok", "metrics": {"engagement": 3}}]})"
            << "Social Media Analytics"
            << "999 followers · 1.5K engagement · +4.3%"
            << "🐦 Twitter: 1.2K\n📱 Platform: 0\n📱 TikTok: 3";
        // Analytics builds a widget even with no data at all, so buildWidget() has to cope with a
        // null pointer here.
        QTest::newRow("analytics: none") << "analytics"
                                         << "null"
                                         << "Social Media Analytics"
                                         << "Connect accounts to see your reach"
                                         << "";

        // The field is called mandateCount, but the text speaks of decisions. Counts that are
        // missing, like the news here, leave no part behind in the subtitle.
        QTest::newRow("conversations: one decision") << "conversations"
                                                     << R"({"mandateCount": 1, "tweetCount": 1})"
                                                     << "Important Developments"
                                                     << "1 decision • 1 tweet"
                                                     << "New AI-generated conversations available";
        // The parts come in a fixed order: decisions, tweets, news. In the list, NEWS has a mark
        // of its own and the source OTHER gets the speech bubble.
        QTest::newRow("conversations: three decisions")
            << "conversations"
            << R"({"mandateCount": 3, "tweetCount": 2, "newsCount": 1, "recent": [{"title": "T", "source": "NEWS"}, {"source": "OTHER"}]})"
            << "Important Developments"
            << "3 decisions • 2 tweets • 1 news"
            << "📰 T\n💬 Untitled conversation";
        // Null data again builds a widget; the title is left unchecked in this row.
        QTest::newRow("conversations: none") << "conversations"
                                             << "null"
                                             << ""
                                             << "Quiet right now — nothing new in the last 24h"
                                             << "";

        QTest::newRow("executions: 0") << "mandate_executions"
                                       << R"({})"
                                       << "Engine Activity"
                                       << "No engine activity in the last 24h"
                                       << "";
        // A real number is accepted for this count and cut off, not rounded: 1.9 becomes 1. The
        // choice of the singular is made after that. The tasks module is stricter and rejects even
        // 1.0.
        QTest::newRow("executions: 1") << "mandate_executions"
                                       << R"({"executionsCount": 1.9})"
                                       << ""
                                       << "1 execution in the last 24h"
                                       << "";
        QTest::newRow("executions: 5") << "mandate_executions"
                                       << R"({"executionsCount": 5})"
                                       << ""
                                       << "5 executions in the last 24h"
                                       << "";
        // A null activeCount counts as missing, so count is used in its place.
        QTest::newRow("goals: count fallback") << "goals"
                                               << R"({"activeCount": null, "count": 4})"
                                               << "Goals"
                                               << "4 active goals"
                                               << "";
        // Once activeCount has a value, count is ignored: the result is 1, not 4.
        QTest::newRow("goals: one") << "goals"
                                    << R"({"activeCount": 1, "count": 4})"
                                    << "Goals"
                                    << "1 active goal"
                                    << "";
        QTest::newRow("goals: none") << "goals"
                                     << R"({})"
                                     << "Goals"
                                     << "No goals declared yet"
                                     << "";
        // Pending actions alone do not make a strategy: with no active one, the 2 is not
        // mentioned.
        QTest::newRow("strategies: none") << "strategies"
                                          << R"({"pendingActionCount": 2})"
                                          << "Strategies"
                                          << "No strategies running"
                                          << "";
        QTest::newRow("strategies: one") << "strategies"
                                         << R"({"activeCount": 1})"
                                         << ""
                                         << "1 active strategy"
                                         << "";
        QTest::newRow("strategies: many") << "strategies"
                                          << R"({"activeCount": 3})"
                                          << ""
                                          << "3 active strategies"
                                          << "";
        // Pending actions change the whole wording: "1 active" without the noun, followed by the
        // number that awaits approval.
        QTest::newRow("strategies: pending") << "strategies"
                                             << R"({"activeCount": 1, "pendingActionCount": 2})"
                                             << ""
                                             << "1 active · 2 awaiting your approval"
                                             << "";
        QTest::newRow("competitors: 0") << "competitors"
                                        << R"({})"
                                        << "Competitors"
                                        << "No competitors tracked yet"
                                        << "";
        // The verb has to agree with the number as well: "1 competitor is", "4 competitors are".
        QTest::newRow("competitors: 1") << "competitors"
                                        << R"({"competitorsCount": 1})"
                                        << ""
                                        << "What 1 competitor is talking about"
                                        << "";
        QTest::newRow("competitors: 4") << "competitors"
                                        << R"({"competitorsCount": 4})"
                                        << ""
                                        << "What 4 competitors are talking about"
                                        << "";

        // A pendingReport that is merely present is enough, even as an empty object; nothing
        // inside it is needed for the text.
        QTest::newRow("dossier: in progress") << "mentions_dossier"
                                              << R"({"hasReport": false, "pendingReport": {}})"
                                              << "Mentions Dossier — In Progress"
                                              << "Dossier in progress"
                                              << "";
        // The day is taken as written in the data. In UTC, 23:30 at -05:00 is already 04:30 on
        // December 15, yet the title says December 14. The counter that is 0 does not appear in
        // the subtitle.
        QTest::newRow("dossier: dated with counters")
            << "mentions_dossier"
            << R"({"hasReport": true, "latestReport": {"id": "r 1", "subjectName": "Ward 4", "completedAt": "2026-12-14T23:30:00-05:00", "totalMentions": 12, "counters": {"urgent": 1, "bySentiment": {"negative": 2, "positive": 0}}}})"
            << "Mentions of Ward 4 — 2026-12-14"
            << "12 mentions · 1 urgent · 2 neg"
            << "";
        // With no counters to show, the platforms are listed by falling number, three at most:
        // news 7.5, x 3, radio 2. Blogs with 1 and tv with 0 drop out. Whole numbers are written
        // without decimals, and a date that can't be parsed is left out of the title together with
        // its dash.
        QTest::newRow("dossier: by platform")
            << "mentions_dossier"
            << R"({"hasReport": true, "latestReport": {"subjectName": "Ward 4", "completedAt": "bad", "totalMentions": 1, "counters": {}, "byPlatform": {"x": 3, "news": 7.5, "tv": 0, "blogs": 1, "radio": 2}}})"
            << "Mentions of Ward 4"
            << "1 mention • news 7.5 · x 3 · radio 2"
            << "";
        // hasReport without a latestReport is treated as having none, and no field of the missing
        // report is read.
        QTest::newRow("dossier: no report yet") << "mentions_dossier"
                                                << R"({"hasReport": true})"
                                                << "Mentions Dossier"
                                                << "No dossier yet"
                                                << "";
        // A report with 0 mentions gets a sentence of its own, not "0 mentions". Without a subject
        // name the title stays general.
        QTest::newRow("dossier: empty period") << "mentions_dossier"
                                               << R"({"hasReport": true, "latestReport": {"totalMentions": 0}})"
                                               << "Mentions Dossier"
                                               << "No mentions found in this period"
                                               << "";

        // The total is derived, not given: 3 rows shown plus a remainder of 5 makes 8.
        QTest::newRow("heat map: remainder") << "party_constituency_heat_map"
                                             << "{\"previewItems\": " + items(3) + ", \"previewRemainder\": 5}"
                                             << "Constituency Heat Map"
                                             << "Showing 3 of 8 constituencies"
                                             << "";
        // A remainder of 0 means that all rows are shown, so the "Showing ... of" form is dropped.
        QTest::newRow("heat map: no remainder") << "party_constituency_heat_map"
                                                << "{\"previewItems\": " + items(3) + ", \"previewRemainder\": 0}"
                                                << ""
                                                << "3 constituencies"
                                                << "";

        // If the action queue has entries, only they are counted: 1 comment, although there are
        // three previews.
        QTest::newRow("comments: queue wins") << "engagement_queue"
                                              << "{\"previewItems\": " + items(3) + ", \"actionQueue\": {\"items\": [{}]}}"
                                              << "Public Comments"
                                              << "1 comment · proposed replies ready"
                                              << "";
        // The reverse case: an action queue without entries gives way to the previews, which makes
        // 2.
        QTest::newRow("messages: previews") << "messaging_queue"
                                            << "{\"previewItems\": " + items(2) + ", \"actionQueue\": {\"items\": []}}"
                                            << "Direct Messages"
                                            << "2 messages · proposed replies ready"
                                            << "";
        // An action queue without an items list is read as an empty one and does not fail.
        QTest::newRow("messages: empty queue") << "messaging_queue"
                                               << R"({"actionQueue": {}})"
                                               << ""
                                               << "All caught up"
                                               << "";
        QTest::newRow("reviews: caught up") << "reviews_queue"
                                            << R"({})"
                                            << "Reviews"
                                            << "All caught up"
                                            << "";
        // The queued entry is an empty object: only the number of entries matters for this text.
        QTest::newRow("reviews: one") << "reviews_queue"
                                      << R"({"actionQueue": {"items": [{}]}})"
                                      << ""
                                      << "1 review · drafted replies ready"
                                      << "";

        // The label is matched without regard to case and may have more text after the word, as in
        // "OVERDUE · 30d". The plain "Due" before it is passed over. The value is given as text
        // and goes into the subtitle as it is.
        QTest::newRow("invoices: overdue value")
            << "invoices"
            << R"({"previewVisual": {"kind": "statGrid", "stats": [{"label": "Due"}, {"label": "OVERDUE · 30d", "value": "12"}]}})"
            << "Invoices"
            << "12 overdue"
            << "";
        QTest::newRow("invoices: overdue label")
            << "invoices"
            << R"({"previewVisual": {"kind": "statGrid", "stats": [{"label": "Overdue · Total", "value": ""}]}})"
            << ""
            << "Overdue · Total"
            << "";
        // With no grid of figures, the entries of the action queue are counted instead.
        QTest::newRow("invoices: queue") << "invoices"
                                         << R"({"actionQueue": {"items": [{}, {}]}})"
                                         << ""
                                         << "2 invoices waiting for your decision"
                                         << "";
        // With the action queue empty, its synthesisOnEmpty text is shown, trimmed at both ends.
        QTest::newRow("invoices: synthesis") << "invoices"
                                             << R"({"actionQueue": {"items": [], "synthesisOnEmpty": "  All paid.  "}})"
                                             << ""
                                             << "All paid."
                                             << "";
        QTest::newRow("invoices: nothing") << "invoices"
                                           << R"({})"
                                           << ""
                                           << "Nothing waiting on your decision here right now."
                                           << "";
        // Preview items are invoices that are still to come due, so they get different wording
        // from those in the action queue.
        QTest::newRow("invoices: due soon") << "invoices"
                                            << "{\"previewItems\": " + items(1) + "}"
                                            << ""
                                            << "1 due in the next 7 days"
                                            << "";

        // Here the preview is not counted: the title of its first entry is itself the subtitle,
        // and the second entry is not mentioned.
        QTest::newRow("cash: first title") << "cash_position"
                                           << "{\"previewItems\": " + items(2) + "}"
                                           << "Cash Position"
                                           << "Item 0"
                                           << "";
        // An entry without a title still shows that there is something to wait for, so the text
        // differs from that of the next row, which has no entries at all.
        QTest::newRow("cash: untitled") << "cash_position"
                                        << R"({"previewItems": [{"id": "a"}]})"
                                        << ""
                                        << "Waiting on your first snapshot"
                                        << "";
        QTest::newRow("cash: none") << "cash_position"
                                    << R"({})"
                                    << ""
                                    << "Connect Razorpay or Zoho Books and I'll start tracking cash for you."
                                    << "";

        // Null data builds a widget with a quiet text and a hint on how to fill it.
        QTest::newRow("social: quiet") << "sm_activity"
                                       << "null"
                                       << "Your SM Activity"
                                       << "Quiet week — nothing posted in the last 7 days"
                                       << "Connect a social account to see your posts";
        // 1500000 is written in millions here. The change of -12.8 is cut toward zero to -12%;
        // rounding would give -13%. The name "twitter" becomes X, where the analytics module
        // writes Twitter, and other names get a capital first letter. Zero posts take the plural.
        QTest::newRow("social: busy")
            << "sm_activity"
            << "{\"previewItems\": " + items(1) +
                   R"(, "totalImpressionsThisWeek": 1500000, "weeklyDeltaPct": -12.8, "platforms": [{"platform": "twitter", "postsThisWeek": 1}, {"platform": "mastodon", "postsThisWeek": 3}, {"postsThisWeek": 0}]})"
            << ""
            << "1 recent post · 1.5M views this week · -12% vs last week"
            << "X: 1 post this week\nMastodon: 3 posts this week\nPlatform: 0 posts this week";
        // A rise gets an explicit plus sign, while a fall brings its own minus. With no preview
        // items, the part about recent posts is left out.
        QTest::newRow("social: thousands, rise") << "sm_activity"
                                                 << R"({"totalImpressionsThisWeek": 2500, "weeklyDeltaPct": 3})"
                                                 << ""
                                                 << "2.5K views this week · +3% vs last week"
                                                 << "";

        // Values may come as numbers or as text. Broken accounts push the healthy ones out of the
        // subtitle, and the "0" for attention counts as none.
        QTest::newRow("vendors: broken")
            << "vendor_health"
            << R"({"previewVisual": {"kind": "statGrid", "stats": [{"label": "Healthy", "value": 5}, {"label": "attention", "value": "0"}, {"label": "broken", "value": "2"}]}})"
            << "Vendor Health"
            << "2 accounts broken"
            << "";
        // With both kinds present the short form is used. It keeps "need" even for a single
        // account, unlike the next row, where attention stands alone.
        QTest::newRow("vendors: both")
            << "vendor_health"
            << R"({"previewVisual": {"kind": "statGrid", "stats": [{"label": "attention", "value": 1}, {"label": "broken", "value": 1}]}})"
            << ""
            << "1 broken · 1 need attention"
            << "";
        QTest::newRow("vendors: one needs attention")
            << "vendor_health"
            << R"({"previewVisual": {"kind": "statGrid", "stats": [{"label": "attention", "value": "1"}]}})"
            << ""
            << "1 account needs attention"
            << "";
        // A value that is not a number, like "x", does not fail the build; the usable value 1 is
        // what the subtitle shows.
        QTest::newRow("vendors: one healthy")
            << "vendor_health"
            << R"({"previewVisual": {"kind": "statGrid", "stats": [{"label": "healthy", "value": "x"}, {"label": "healthy", "value": "1"}]}})"
            << ""
            << "1 account healthy"
            << "";
        // A grid without a stats list is read as a grid with no accounts.
        QTest::newRow("vendors: none") << "vendor_health"
                                       << R"({"previewVisual": {"kind": "statGrid"}})"
                                       << ""
                                       << "No connected accounts yet"
                                       << "";

        // Same sum as in the heat map, 3 + 5 = 8, but with the noun the provider was given.
        QTest::newRow("generic: showing") << "party_leader_spotlight"
                                          << "{\"previewItems\": " + items(3) + ", \"previewRemainder\": 5}"
                                          << "Leader Spotlight"
                                          << "Showing 3 of 8 leaders"
                                          << "";
        QTest::newRow("generic: count") << "party_leader_spotlight"
                                        << "{\"previewItems\": " + items(3) + "}"
                                        << ""
                                        << "3 leaders"
                                        << "";
        // With no preview items the grid's cells are counted, as "signals" and not with the
        // provider's own noun "updates". Empty cells count too.
        QTest::newRow("generic: signals") << "retail_attendance"
                                          << R"({"previewVisual": {"kind": "statGrid", "stats": [{}, {}, {}, {}]}})"
                                          << "Staff Attendance"
                                          << "4 signals"
                                          << "";
        // The last resort: an analysis is there, but neither rows nor figures, so a fixed word
        // stands in the subtitle.
        QTest::newRow("generic: synthesis") << "retail_attendance"
                                            << R"({"analysis": {}})"
                                            << ""
                                            << "Synthesis"
                                            << "";
    }
    void texts()
    {
        QFETCH(QString, module);
        QFETCH(QString, data);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, description);
        const ordered_json json = ordered_json::parse(data.toStdString());
        // "null" in a row is turned into a null pointer, which is how the providers are told that
        // a module has no data. at() throws for a module that dedicated() does not build, so a
        // mistyped name in a row can't pass unnoticed.
        const auto widget = providers.at(module)->buildWidget(json.is_null() ? nullptr : &json);
        QVERIFY(widget);
        // Widget ids have to begin with the module's id because the orchestrator finds the owner
        // of a tap by that prefix, for instance tasks for "tasks_overdue".
        QVERIFY(widget->id.startsWith(module));
        if (!title.isEmpty())
            QCOMPARE(widget->title, title);
        QCOMPARE(widget->subtitle.value_or(QStringLiteral("<none>")), subtitle);
        if (!description.isEmpty())
            QCOMPARE(widget->description.value_or(QStringLiteral("<none>")), description);
        QVERIFY(widget->isFresh);
    }

    // The two answers are independent. hasWidgetFor() says whether there is something worth
    // showing, buildWidget() whether a widget can be made at all; several rows expect false for
    // the first and true for the second.
    void conditions_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("has");
        QTest::addColumn<bool>("builds");
        QTest::newRow("tasks without data") << "tasks"
                                            << "null" << false << false;
        QTest::newRow("analytics without data still builds") << "analytics"
                                                             << "null" << false << true;
        // An empty queue is not announced as a widget, yet building one on request still works and
        // gives the quiet text.
        QTest::newRow("calendar queue, nothing to show") << "calendar_queue"
                                                         << R"({"previewItems": []})" << false << true;
        QTest::newRow("comments, nothing") << "engagement_queue"
                                           << R"({})" << false << false;
        // The mere presence of an actionQueue turns both answers to true compared with the row
        // above: an empty queue is a state worth showing, a missing one is not.
        QTest::newRow("comments, empty queue") << "engagement_queue"
                                               << R"({"actionQueue": {}})" << true << true;
        // Reviews differ from comments here: even an empty object has a widget, with the text "All
        // caught up".
        QTest::newRow("reviews, nothing") << "reviews_queue"
                                          << R"({})" << true << true;
        QTest::newRow("dossier, no report") << "mentions_dossier"
                                            << R"({"hasReport": false})" << false << false;
        QTest::newRow("heat map, no rows") << "party_constituency_heat_map"
                                           << R"({"previewItems": []})" << false << false;
        // A visual of another kind than statGrid does not count as figures for this module.
        QTest::newRow("vendors, no grid") << "vendor_health"
                                          << R"({"previewVisual": {"kind": "bars"}})" << false << false;
        QTest::newRow("generic, no preview content")
            << "party_leader_spotlight"
            << R"({"previewItems": [], "previewVisual": {"kind": "statGrid", "stats": []}})" << false << false;
        // Only three entries of a list are shown, so what follows them is not read.
        QTest::newRow("tasks, a bad fourth entry")
            << "tasks"
            << R"({"overdueCount": 4, "overdueTasks": [{"title": "a"}, {"title": "b"}, {"title": "c"}, "x"]})" << true << true;
        // A numeric title makes the build fail when it is in the first entry, as
        // mistypedDataFails_data() shows. In fourth place it is never looked at.
        QTest::newRow("conversations, a bad fourth entry")
            << "conversations"
            << R"({"recent": [{"title": "a"}, {"title": "b"}, {"title": "c"}, {"title": 4}]})" << true << true;
    }
    void conditions()
    {
        QFETCH(QString, module);
        QFETCH(QString, data);
        QFETCH(bool, has);
        QFETCH(bool, builds);
        const ordered_json json = ordered_json::parse(data.toStdString());
        const ordered_json* d = json.is_null() ? nullptr : &json;
        // Asked first and with the same pointer as the build below, so both answers refer to
        // exactly the same data.
        QCOMPARE(providers.at(module)->hasWidgetFor(d), has);
        QCOMPARE(bool(providers.at(module)->buildWidget(d)), builds);
    }

    // A field that is missing is filled with a default, but a field that is there with the wrong
    // type makes the build fail. Each row breaks a single field.
    void mistypedDataFails_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("data");
        // Even a whole number fails if it is written as a real: 1.0 is not accepted where an
        // integer is expected.
        QTest::newRow("integer count as a real") << "tasks"
                                                 << R"({"overdueCount": 1.0})";
        QTest::newRow("count as text") << "goals"
                                       << R"({"activeCount": "4"})";
        // The entry is within the first three, so it is read; the same bare "x" in fourth place
        // passes in conditions_data().
        QTest::newRow("list entry not a map") << "tasks"
                                              << R"({"overdueCount": 1, "overdueTasks": ["x"]})";
        QTest::newRow("title not text") << "conversations"
                                        << R"({"recent": [{"title": 4}]})";
        QTest::newRow("headline not text") << "inbox_queue"
                                           << R"({"analysis": {"headline": 1}})";
        QTest::newRow("platform not text") << "sm_activity"
                                           << R"({"platforms": [{"platform": 1}]})";
        // An object in place of the list is an error, not an empty list.
        QTest::newRow("generic rows not a list") << "retail_attendance"
                                                 << R"({"previewItems": {}})";
        // The remainder is needed for the total, and the text "2" is not converted, unlike the
        // grid values of the vendor module.
        QTest::newRow("generic remainder not a number") << "retail_attendance"
                                                        << "{\"previewItems\": " + items(1) + ", \"previewRemainder\": \"2\"}";
    }
    void mistypedDataFails()
    {
        QFETCH(QString, module);
        QFETCH(QString, data);
        const ordered_json json = ordered_json::parse(data.toStdString());
        // Only WidgetPayloadError satisfies the check; an exception of an unrelated type fails the
        // row, as does a normal return.
        QVERIFY_THROWS_EXCEPTION(WidgetPayloadError, providers.at(module)->buildWidget(&json));
    }

    void widgetConstants()
    {
        const ordered_json empty = ordered_json::object();
        // Dereferences the result without a check, so it may only be used for modules that build a
        // widget from an empty object, as tasks and inbox_queue do.
        auto build = [&](const char* module) { return *providers.at(QString::fromLatin1(module))->buildWidget(&empty); };
        const HomeWidget tasks = build("tasks");
        QCOMPARE(tasks.type, WidgetType::alert);
        // With nothing overdue the tasks widget is low in priority; two overdue tasks below raise
        // it to high and give it the red colour.
        QCOMPARE(tasks.priority, WidgetPriority::low);
        QCOMPARE(tasks.icon, 57808);
        QCOMPARE(tasks.iconAsset.value_or(QString()), QStringLiteral("assets/icons/tasks.svg"));
        QCOMPARE(tasks.actionRoute.value_or(QString()), QStringLiteral("/tasks"));
        const ordered_json overdue = ordered_json{{"overdueCount", 2}};
        const HomeWidget urgent = *providers.at(QStringLiteral("tasks"))->buildWidget(&overdue);
        QCOMPARE(urgent.color, 0xFFC0392Bu);
        QCOMPARE(priorityName(urgent.priority), QStringLiteral("high"));

        const ordered_json heat = ordered_json::parse("{\"previewItems\": " + items(1).toStdString() + "}");
        const HomeWidget map = *providers.at(QStringLiteral("party_constituency_heat_map"))->buildWidget(&heat);
        QVERIFY(!map.isDismissible);
        QVERIFY(!map.actionRoute);
        // The metadata carries the module's data unchanged. Comparing the dumps checks the key
        // order too, because ordered_json keeps the order in which keys were added.
        QCOMPARE(map.metadata->dump(), heat.dump());

        const HomeWidget inbox = build("inbox_queue");
        // The inbox has no route of its own: it opens the list of pending actions with a filter
        // for email.
        QCOMPARE(inbox.actionRoute.value_or(QString()), QStringLiteral("/pending-actions?filter=email"));
        QVERIFY(!inbox.iconAsset);
        QVERIFY(!inbox.description);

        // The slash in the id has to be escaped as %2F; left as it is, it would split the id into
        // two parts of the path.
        const ordered_json dossier = ordered_json::parse(R"({"hasReport": true, "latestReport": {"id": "r/1"}})");
        QCOMPARE(providers.at(QStringLiteral("mentions_dossier"))->buildWidget(&dossier)->actionRoute.value_or(QString()),
                 QStringLiteral("/mentions/reports/r%2F1"));

        const ordered_json vendors = ordered_json::parse(
            R"({"previewVisual": {"kind": "statGrid", "stats": [{"label": "attention", "value": 2}]}})");
        // The colour for accounts that need attention while none is broken.
        QCOMPARE(providers.at(QStringLiteral("vendor_health"))->buildWidget(&vendors)->color, 0xFFCA5D00u);
    }

    // The rows sit on both sides of each step: 12 is high, 11 down to 7 medium, and 6 already low.
    void genericPriorityMapping_data()
    {
        QTest::addColumn<int>("priority");
        QTest::addColumn<QString>("widgetPriority");
        QTest::newRow("12") << 12 << "high";
        QTest::newRow("11") << 11 << "medium";
        QTest::newRow("7") << 7 << "medium";
        QTest::newRow("6") << 6 << "low";
    }
    void genericPriorityMapping()
    {
        QFETCH(int, priority);
        QFETCH(QString, widgetPriority);
        QCOMPARE(priorityName(GenericListWidgetProvider::widgetPriorityFor(priority)), widgetPriority);
        // An analysis alone is the least data from which this module builds a widget, enough to
        // check colour and icon. The result is the same in each row, as it does not use the
        // priority column.
        const ordered_json data = ordered_json::parse(R"({"analysis": {}})");
        const HomeWidget w = *providers.at(QStringLiteral("retail_attendance"))->buildWidget(&data);
        QCOMPARE(w.color, 0xFFD97548u);
        QCOMPARE(w.icon, 58903);
        QVERIFY(!w.actionLabel);
    }

    // Without a registered orchestrator the providers fail with the start-up's message.
    void noOrchestratorFails()
    {
        // A precondition of the case: if anything in this test program registered an orchestrator
        // beforehand, the call below would not fail as expected.
        QVERIFY(!ServiceLocator::instance().hasWidgetOrchestrator());
        try {
            // hasWidgets() needs the orchestrator to look up the module's data, unlike
            // hasWidgetFor(), which is handed the data. The exception comes out of the task and is
            // rethrown here by the wait.
            apptest::waitForOrThrow(providers.at(QStringLiteral("goals"))->hasWidgets());
            QFAIL("hasWidgets did not fail");
        } catch (const std::exception& e) {
            // The text is compared in full, so a change to the message in the service locator has
            // to be made here as well.
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("WidgetOrchestrator not initialized. Call AppModules.initialize() first."));
        }
    }

    // The expected messages are set up before the calls, since Qt Test matches them as they are
    // logged and fails the case if one never comes. The tag need not be the class name: the tasks
    // provider logs as TaskProvider.
    void hooksLogTheirTag()
    {
        QTest::ignoreMessage(QtInfoMsg, "[TaskProvider] Widget tapped: tasks_overdue");
        QTest::ignoreMessage(QtInfoMsg, "[ReviewsWidgetProvider] Widget dismissed: reviews_queue");
        apptest::waitForOrThrow(providers.at(QStringLiteral("tasks"))->onWidgetTapped(QStringLiteral("tasks_overdue")));
        apptest::waitForOrThrow(
            providers.at(QStringLiteral("reviews_queue"))->onWidgetDismissed(QStringLiteral("reviews_queue")));
        // No message is expected for the generic provider; its tap only has to finish without
        // throwing.
        apptest::waitForOrThrow(
            providers.at(QStringLiteral("retail_attendance"))->onWidgetTapped(QStringLiteral("retail_attendance")));
    }
};

// As the class with Q_OBJECT is defined in this .cpp file, the generated .moc has to be included
// after it; without that code the slots and their _data tables would not be found.
APP_TEST_CLASS(WidgetProviderTest)
#include "test_widget_providers.moc"
