// The transcript's smaller pieces: where a conversation was started from and the lines of each
// module on screen, a setup session's card, the follow-up chips of the chat and of the composer,
// and a list page's snapshot registration.
#include "core/app_router.h"
#include "models/snapshot_text.h"
#include "pages/auth/auth_state.h"
#include "state/active_screen_context.h"
#include "test_main.h"
#include "view_models/chat/card_tools.h"
#include "widgets/chat/contextual_list_snapshot.h"
#include "widgets/chat/screen_context_deeplink.h"
#include "zone_scope.h"
#include "utils/app_clock.h"

#include <QJsonDocument>
#include <QPointer>
#include <QScopeGuard>

namespace {
Message message(const QString& role, const QStringList& prompts = {})
{
    Message m;
    m.id = QStringLiteral("m-") + role;
    ordered_json meta = {{"role", Json::sstr(role)}};
    if (!prompts.isEmpty()) {
        meta["suggestedPrompts"] = ordered_json::array();
        for (const auto& p : prompts)
            meta["suggestedPrompts"].push_back(Json::sstr(p));
    }
    m.metadata = meta;
    return m;
}
QStringList promptsOf(const QVariantList& chips)
{
    QStringList out;
    for (const auto& c : chips)
        out << c.toMap().value("prompt").toString();
    return out;
}
}  // namespace

class TranscriptExtrasTest : public QObject {
    Q_OBJECT
private slots:
    void sourceLabels_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("label");
        QTest::newRow("dashboard") << "dashboard"
                                   << "dashboard snapshot";
        QTest::newRow("camel-case streams") << "inputStreams.list"
                                            << "sources snapshot";
        QTest::newRow("decision detail") << "decisions.detail"
                                         << "this rule";
        QTest::newRow("floor") << "retail_floor.detail"
                               << "this floor zone";
        QTest::newRow("unknown detail") << "vendor_profiles.detail"
                                        << "this vendor profile";
        QTest::newRow("unknown list") << "brand_kits.list"
                                      << "brand kits snapshot";
        QTest::newRow("no suffix") << "foo"
                                   << "foo snapshot";
    }
    void sourceLabels()
    {
        QFETCH(QString, source);
        QFETCH(QString, label);
        QCOMPARE(SnapshotText::sourceLabel(source), label);
    }

    void timestamps_data()
    {
        QTest::addColumn<QString>("capturedAt");
        QTest::addColumn<QString>("expected");
        const QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(12, 0));
        QTest::newRow("today") << QDateTime(now.date(), QTime(9, 5)).toUTC().toString(Qt::ISODate) << "today, 09:05";
        QTest::newRow("yesterday") << QDateTime(now.date().addDays(-1), QTime(18, 40)).toUTC().toString(Qt::ISODate)
                                   << "yesterday, 18:40";
        QTest::newRow("earlier day") << QDateTime(QDate(2026, 2, 3), QTime(18, 40)).toString(Qt::ISODate) << "03 Feb 18:40";
        QTest::newRow("empty") << ""
                               << "just now";
        QTest::newRow("unparsable") << "soon-ish"
                                    << "soon-ish";
    }
    void timestamps()
    {
        QFETCH(QString, capturedAt);
        QFETCH(QString, expected);
        QCOMPARE(SnapshotText::formatTimestamp(capturedAt, QDateTime(QDate(2026, 12, 16), QTime(12, 0))), expected);
    }

    // Los Angeles moved to summer time on 8 March 2026: at half past midnight the next day, that
    // evening is still yesterday.
    void yesterdayAfterTheClocksGoForward()
    {
        ZoneScope zone("America/Los_Angeles");
        const QString capturedAt = QDateTime(QDate(2026, 3, 8), QTime(22, 10)).toUTC().toString(Qt::ISODate);
        QCOMPARE(SnapshotText::formatTimestamp(capturedAt, QDateTime(QDate(2026, 3, 9), QTime(0, 30))),
                 QStringLiteral("yesterday, 22:10"));
    }

    void previewLines_data()
    {
        QTest::addColumn<QString>("envelope");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("preview items") << R"({"previewItems": [{"title": " A "}, {"title": " ", "subtitle": "x"},
                                                              {"title": "B", "subtitle": " due 1 Dec "}, 5]})"
                                       << QStringList{"A", "B — due 1 Dec"};
        QTest::newRow("plain entries") << R"({"id": "n1", "name": "Hustings prep", "status": "draft", "tags": ["a"], "note": " ",
                                              "count": 3, "gone": null})"
                                       << QStringList{"Hustings prep", "status: draft", "count: 3"};
        QTest::newRow("preview items without titles fall back")
            << R"({"previewItems": [{"title": ""}], "name": "N"})" << QStringList{"N"};
    }
    void previewLines()
    {
        QFETCH(QString, envelope);
        QFETCH(QStringList, lines);
        QCOMPARE(SnapshotText::previewItemTitles(Json::parse(envelope.toUtf8())), lines);
    }

    void itemCounts()
    {
        QCOMPARE(SnapshotText::itemCountText(1), QStringLiteral("1 item"));
        QCOMPARE(SnapshotText::itemCountText(0), QStringLiteral("0 items"));
        QCOMPARE(SnapshotText::itemCountText(2), QStringLiteral("2 items"));
    }

    void setupSessions_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("goal");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("edit a strategy") << "strategy"
                                         << "edit"
                                         << ""
                                         << "Spring push"
                                         << "Edit · Strategy · Spring push"
                                         << QStringList{"Kind=Strategy", "Origin=Edit", "Existing strategy=Spring push"};
        QTest::newRow("with a goal") << "strategy"
                                     << "dashboard-typed"
                                     << "Grow"
                                     << "Spring push"
                                     << "From dashboard · Strategy · Spring push"
                                     << QStringList{"Kind=Strategy", "Origin=From dashboard", "Goal=Grow",
                                                    "Existing strategy=Spring push"};
        QTest::newRow("empty kind, unknown origin") << ""
                                                    << "other"
                                                    << ""
                                                    << ""
                                                    << "Setup · Setup" << QStringList{"Kind=Setup", "Origin=Setup"};
    }
    void setupSessions()
    {
        QFETCH(QString, kind);
        QFETCH(QString, origin);
        QFETCH(QString, goal);
        QFETCH(QString, existing);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        const QVariantMap card = CardTools::setupCard(
            {{"kind", kind}, {"originHint", origin}, {"goalName", goal}, {"existingStrategyName", existing}});
        QCOMPARE(card.value("title").toString(), title);
        QStringList got;
        for (const auto& r : card.value("rows").toList())
            got << r.toMap().value("key").toString() + '=' + r.toMap().value("value").toString();
        QCOMPARE(got, rows);
    }

    // The extraction takes a tweet's "**Tweet from @…**" header out of the card's text; the tweet
    // zone still shows the tweet, whether or not a source name came with it.
    void olderTweetFormKeepsItsText_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::newRow("with a source name") << R"({"platform": "tweet", "sourceName": "X"})";
        QTest::newRow("handle only") << R"({"tweetAuthorHandle": "riversidenews"})";
    }
    void olderTweetFormKeepsItsText()
    {
        QFETCH(QString, metadata);
        const QVariantMap card = CardTools::contentCard(
            QStringLiteral("**Tweet from @riversidenews**\n\nPacked hall tonight for the hustings."),
            QJsonDocument::fromJson(metadata.toUtf8()).toVariant().toMap(), AppClock::now(), false);
        QVERIFY(card.value("isCard").toBool());
        QCOMPARE(card.value("zone").toString(), QStringLiteral("tweet"));
        QCOMPARE(card.value("tweetText").toString(), QStringLiteral("Packed hall tonight for the hustings."));
    }

    void snapshotCard()
    {
        const QVariantMap card = CardTools::snapshotCard(
            {{"source", "goals.detail"},
             {"capturedAt", ""},
             {"modules", QVariantList{QVariantMap{{"moduleId", "m"}, {"title", "Goals"}, {"itemCount", 1}, {"summary", "  "}}}}});
        QCOMPARE(card.value("title").toString(), QStringLiteral("Started from this goal at just now"));
        const QVariantMap module = card.value("modules").toList().first().toMap();
        QCOMPARE(module.value("countText").toString(), QStringLiteral("1 item"));
        QCOMPARE(module.value("summary").toString(), QString());
        QVERIFY(CardTools::snapshotCard({}).isEmpty());
    }

    // The chat's own area shows every suggestion, the composer's strip three; without suggestions
    // the chat falls back to three presets and the composer shows none.
    void suggestionChips_data()
    {
        QTest::addColumn<QString>("lastRole");
        QTest::addColumn<int>("prompts");
        QTest::addColumn<bool>("composer");
        QTest::addColumn<QStringList>("chips");
        const QStringList presets = {"p1", "p2", "p3"};
        QTest::newRow("chat, five suggestions") << "assistant" << 5 << false << QStringList{"s1", "s2", "s3", "s4", "s5"};
        QTest::newRow("composer, five suggestions") << "assistant" << 5 << true << QStringList{"s1", "s2", "s3"};
        QTest::newRow("chat, last from the user") << "user" << 5 << false << presets;
        QTest::newRow("composer, last from the user") << "user" << 5 << true << QStringList{};
        QTest::newRow("chat, answer without suggestions") << "assistant" << 0 << false << presets;
    }
    void suggestionChips()
    {
        QFETCH(QString, lastRole);
        QFETCH(int, prompts);
        QFETCH(bool, composer);
        QFETCH(QStringList, chips);
        QStringList suggested;
        for (int i = 1; i <= prompts; ++i)
            suggested << QStringLiteral("s%1").arg(i);
        const QList<Message> messages = {message("user"), message(lastRole, suggested)};
        QVariantList presets;
        for (int i = 1; i <= 4; ++i)
            presets << QVariantMap{{"title", QStringLiteral("Title %1").arg(i)}, {"prompt", QStringLiteral("p%1").arg(i)}};
        QCOMPARE(promptsOf(CardTools::suggestionChips(messages, composer ? QVariantList{} : presets, composer ? 3 : -1)), chips);
    }

    void addGoalHandoff()
    {
        std::optional<ScreenIntent> asked;
        const auto handoff = ScreenContextDeeplinkButton::addGoalHandoff([&](ScreenIntent intent, std::optional<QString> target) {
            asked = intent;
            Q_UNUSED(target);
            ScreenSnapshot s;
            s.source = QStringLiteral("goals.list");
            return std::optional<ScreenSnapshot>(s);
        });
        QVERIFY(asked == std::optional<ScreenIntent>(ScreenIntent::addGoal));
        QCOMPARE(handoff.initialDraft.value_or(""), QStringLiteral("I'd like to add a goal — "));
        QVERIFY(!handoff.attachments);
        QCOMPARE(Json::string(handoff.screenSnapshot->toJson(), "intent"), QStringLiteral("add_goal"));
    }

    // The summon opens a new conversation: the route's page is the conversation page without an
    // id, and the hand-off it is given is the one built above, draft and snapshot intact.
    void addGoalSummonOpensANewConversation()
    {
        authState().setAuthenticated(true);
        QPointer<AppRouter> router = AppRouter::createRouter(nullptr);
        auto drop = qScopeGuard([&] {
            delete router;
            authState().setAuthenticated(false);
        });
        router->setWindowWidth(1440);
        ScreenContextDeeplinkButton::summon(router, [](ScreenIntent, std::optional<QString>) {
            ScreenSnapshot s;
            s.source = QStringLiteral("goals.list");
            return std::optional<ScreenSnapshot>(s);
        });
        QCOMPARE(router->path(), QStringLiteral("/conversation/new"));
        const QVariantMap top = router->shellPages().value(router->shellPages().size() - 1).toMap();
        QCOMPARE(top.value("pageId").toString(), QStringLiteral("ConversationDetailPage"));
        const QVariantMap inputs = top.value("inputs").toMap();
        QVERIFY(!inputs.contains("conversationId"));
        const QVariant given = inputs.value("handoff");
        QVERIFY(given.canConvert<ConversationHandoff>());
        const auto handoff = given.value<ConversationHandoff>();
        QCOMPARE(handoff.initialDraft.value_or(""), QStringLiteral("I'd like to add a goal — "));
        QVERIFY(handoff.screenSnapshot);
        QCOMPARE(handoff.screenSnapshot->source, QStringLiteral("goals.list"));
        QCOMPARE(Json::string(handoff.screenSnapshot->toJson(), "intent"), QStringLiteral("add_goal"));
    }

    void speechBubbles()
    {
        QStringList got;
        for (const auto& b : CardTools::speechBubbles("User: hi\n\nAI: hello\nnoise\nUser:   \n  AI:x:y "))
            got << (b.toMap().value("isUser").toBool() ? "user:" : "ai:") + b.toMap().value("text").toString();
        QCOMPARE(got, (QStringList{"user:hi", "ai:hello", "ai:noise", "ai:x:y"}));
    }

    void listSnapshot()
    {
        ActiveScreenContext context;
        auto list = std::make_unique<ContextualListSnapshot>();
        list->setContext(&context);
        list->setSource("notes.list");
        list->setModuleId("notes.list");
        list->setTitle("Notes");
        list->setEnvelopeKey("notes");
        list->setEmptySummary("No notes yet.");
        list->registerNow();
        QVERIFY(context.hasBuilder());
        auto snap = context.snapshotForRoute("/notes");
        QVERIFY(snap);
        QCOMPARE(snap->modules.first().itemCount, 0);
        QCOMPARE(snap->modules.first().summary.value_or(""), QStringLiteral("No notes yet."));
        QCOMPARE(Json::dump(snap->modules.first().envelope), QByteArray("{}"));

        list->setItems({QVariantMap{{"id", "n1"}}, QVariantMap{{"id", "n2"}}, QVariantMap{{"id", "n3"}}});
        list->setSummary("Three notes");
        snap = context.snapshotForRoute("/notes");
        QCOMPARE(snap->modules.first().itemCount, 3);
        QCOMPARE(snap->modules.first().summary.value_or(""), QStringLiteral("Three notes"));
        QCOMPARE(snap->modules.first().envelope["notes"].size(), size_t(3));
        QCOMPARE(snap->source, QStringLiteral("notes.list"));

        list.reset();
        QVERIFY(!context.hasBuilder());
    }

    // A list that goes away after another page registered leaves that page's snapshot.
    void listDisposeClearsOnlyItsOwn()
    {
        ActiveScreenContext context;
        auto list = std::make_unique<ContextualListSnapshot>();
        list->setContext(&context);
        list->registerNow();
        const auto other = makeScreenSnapshotBuilder([] { return std::optional<ScreenSnapshot>(ScreenSnapshot{}); });
        context.setBuilder(other);
        list.reset();
        QVERIFY(context.hasBuilder());
        QVERIFY(context.builder() == other);
    }
};

APP_TEST_CLASS(TranscriptExtrasTest)
#include "test_transcript_extras.moc"
