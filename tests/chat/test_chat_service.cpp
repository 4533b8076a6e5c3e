// ChatService against the local service: streamed answers, interrupts, resume events on the wire,
// error replies and loading.
#include "settle_requests.h"
#include "config/brand_config.h"
#include "core/team_switch.h"
#include "journal_header.h"
#include "local_service_fixture.h"
#include "services/chat_service.h"
#include "services/conversation_service.h"
#include "services/delegated_leader.h"
#include "services/preferences.h"
#include "services/session_access.h"
#include "services/secure_store.h"
#include "test_env.h"
#include "streamed_answer.h"
#include "quick_service_hooks.h"
#include "chat_idle.h"
#include "test_main.h"
#include "utils/app_clock.h"
#include "wait_for.h"
#include "view_models/team_context_view_model.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
using apptest::answerToken;
using apptest::holdingEvent;
using apptest::streamedReply;

}  // namespace

class ChatServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;

    // The last request the service received on a path.
    ordered_json lastRequest(const std::string& path)
    {
        ordered_json found;
        for (const auto& e : service->journal())
            if (e.value("path", "") == path)
                found = e;
        return found;
    }

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void cleanupTestCase() { service.reset(); }
    void init()
    {
        env = std::make_unique<TestEnv>();
        service->clearJournal();
        service->clearScripts();
        apptest::holdToken(*env, *service);
    }

    // A plain answer streamed token by token arrives in order; "[DONE]" inside a token is text.
    void plainAnswerStreamsInOrder()
    {
        ChatService chat;
        QStringList contents;
        connect(chat.messageModel(), &QAbstractItemModel::dataChanged, this, [&] {
            if (!chat.messages().isEmpty() && chat.messages().last().role() == QLatin1String("assistant") &&
                (contents.isEmpty() || contents.last() != chat.messages().last().content))
                contents << chat.messages().last().content;
        });
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("  Hello there  "))));
        QVERIFY(apptest::chatSettles(chat));
        QVERIFY(chat.error() == std::nullopt);
        QCOMPARE(chat.messages().size(), 2);
        QCOMPARE(chat.messages().last().content, QStringLiteral("One two three [DONE] four"));
        QCOMPARE(chat.messages().last().reasoning.value(), QStringLiteral("Reasoning "));
        QCOMPARE(chat.messages().last().suggestedPrompts(), (QStringList{"Summarise", "Draft a reply"}));
        // Streamed, not at once, and in order: each answer shown grows the one before. Tokens that
        // arrive within one frame are shown together, so which partial answers show depends on
        // the machine's load.
        QVERIFY2(contents.size() >= 2, qPrintable(contents.join(QStringLiteral(" | "))));
        for (qsizetype i = 1; i < contents.size(); ++i)
            QVERIFY2(contents[i].startsWith(contents[i - 1]), qPrintable(contents.join(QStringLiteral(" | "))));
        QVERIFY(chat.conversationId());

        const ordered_json req = lastRequest("/conversation/respond");
        QCOMPARE(QString::fromStdString(req["body"].dump()),
                 QStringLiteral("{\"history\":[{\"role\":\"user\",\"content\":\"Hello there\"}],\"command\":\"Hello "
                                "there\",\"conversationId\":null}"));
        QCOMPARE(QString::fromStdString(req["headers"].value("Accept", req["headers"].value("accept", ""))),
                 QStringLiteral("text/event-stream"));
    }

    // A turn carries the conversation contract's headers only: no client type, no brand; the
    // service takes it on the bearer alone. The second turn names its conversation; the service
    // keeps the conversation and its messages, so it reloads after a restart.
    void turnHeadersAndStoredConversation()
    {
        ChatService chat;
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("Hello there"))));
        QVERIFY(apptest::chatSettles(chat));
        QVERIFY2(chat.error() == std::nullopt, qPrintable(chat.errorText()));
        ordered_json request = lastRequest("/conversation/respond");
        auto has = [&](const char* name) { return apptest::journalHeader(request, QLatin1String(name)).has_value(); };
        QVERIFY(has("Authorization") && has("Accept") && has("Content-Type"));
        QVERIFY(!has("X-Brand"));
        QVERIFY(!has("x-client-type"));
        QVERIFY(!has("x-conversation-id"));
        // The new conversation learns the name the service gave it with the first turn.
        QTRY_COMPARE(chat.conversationTitle().value_or(QString()), QStringLiteral("Hello there"));
        // And its record, which its details show.
        QTRY_VERIFY(chat.conversationCreatedAt().isValid());
        QVERIFY(!chat.conversationSource().isEmpty());
        const QString id = chat.conversationId().value();
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("And again"))));
        QVERIFY(apptest::chatSettles(chat));
        request = lastRequest("/conversation/respond");
        QVERIFY(has("x-conversation-id"));
        QVERIFY(!has("X-Brand"));

        ChatService reopened;
        apptest::waitForOrThrow(reopened.initializeConversation(id));
        QCOMPARE(reopened.errorText(), QString());
        QCOMPARE(reopened.conversationTitle().value(), QStringLiteral("Hello there"));
        QCOMPARE(reopened.messages().size(), 4);
        QCOMPARE(reopened.messages().at(0).content, QStringLiteral("Hello there"));
        QCOMPARE(reopened.messages().at(1).content, chat.messages().at(1).content);
        QCOMPARE(reopened.messages().at(2).content, QStringLiteral("And again"));
    }

    // A conversation started from a screen reopens with that screen's snapshot: the service keeps
    // the first turn's snapshot with the conversation; one started from nowhere has none.
    void snapshotStaysWithTheConversation_data()
    {
        QTest::addColumn<bool>("withSnapshot");
        QTest::newRow("started from the dashboard") << true;
        QTest::newRow("started from nowhere") << false;
    }
    void snapshotStaysWithTheConversation()
    {
        QFETCH(bool, withSnapshot);
        std::optional<ScreenSnapshot> snapshot;
        if (withSnapshot) {
            snapshot = ScreenSnapshot::takenNow(
                QStringLiteral("dashboard"),
                {ScreenSnapshotModule{QStringLiteral("tasks.list"), QStringLiteral("Tasks"), 3, {}, {}}});
        }
        ChatService chat;
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("What needs me first?"), {}, snapshot)));
        QVERIFY(apptest::chatSettles(chat));
        const QString id = chat.conversationId().value();

        ChatService reopened;
        apptest::waitForOrThrow(reopened.initializeConversation(id));
        QCOMPARE(reopened.errorText(), QString());
        const QVariantMap shown = reopened.screenSnapshotVariant();
        QCOMPARE(shown.isEmpty(), !withSnapshot);
        if (withSnapshot) {
            QCOMPARE(shown.value("source").toString(), QStringLiteral("dashboard"));
            QCOMPARE(shown.value("capturedAt").toString(), snapshot->capturedAt);
            QCOMPARE(shown.value("modules").toList().size(), 1);
        }
    }

    // A turn acts for the leader the user last chose only while the session's memberships still
    // hold that team; a stale choice (a team the user has left) goes with no delegation and is
    // forgotten, as for every other request.
    void turnActsOnlyForATeamTheSessionHolds_data()
    {
        QTest::addColumn<QString>("lastLeader");
        QTest::addColumn<QString>("effected");  // "" = no delegation headers
        QTest::newRow("a team the session holds") << "usr-mendara-owner"
                                                  << "usr-mendara-owner";
        QTest::newRow("a team the user has left") << "usr-mendara-leader2"
                                                  << "";
    }
    void turnActsOnlyForATeamTheSessionHolds()
    {
        QFETCH(QString, lastLeader);
        QFETCH(QString, effected);
        apptest::holdToken(*env, *service, QStringLiteral("usr-mendara-staff"));
        SessionAccess::setSessionContext(*SessionContext::fromJson(ordered_json::parse(
            R"({"userId":"usr-mendara-staff","teamMemberships":[{"leaderId":"usr-mendara-owner","leaderName":"Avery","permissions":{"team_view":true}}]})")));
        auto clearSession = qScopeGuard([] { SessionAccess::clearSessionContext(); });
        Preferences::instance().setString(DelegatedLeader::preferenceKey, lastLeader);
        ChatService chat;
        apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("Hello there")));
        QVERIFY(apptest::chatSettles(chat));
        const ordered_json request = lastRequest("/conversation/respond");
        QVERIFY(!request["headers"].is_null());
        auto header = [&](const char* name) { return apptest::journalHeader(request, QLatin1String(name)).value_or(QString()); };
        QCOMPARE(header("X-Quorvel-Effected-Id"), effected);
        QCOMPARE(header("X-Quorvel-Effector-Id"), effected.isEmpty() ? QString() : QStringLiteral("usr-mendara-staff"));
        QCOMPARE(Preferences::instance().contains(DelegatedLeader::preferenceKey), !effected.isEmpty());
    }

    // A turn or an approval acts for the team it was begun for: a team switch that ends while
    // the turn waits for its token to be refreshed sends it in no other team's name, nor in the
    // own account's.
    void turnKeepsTheTeamItWasBegunFor_data()
    {
        QTest::addColumn<bool>("approval");  // else a question
        QTest::addColumn<QString>("from");   // "" = the own account
        QTest::addColumn<QString>("to");
        const QString second = QStringLiteral("usr-mendara-leader2");
        const QString owner = QStringLiteral("usr-mendara-owner");
        QTest::newRow("a question, to another team") << false << second << owner;
        QTest::newRow("a question, to the own account") << false << second << "";
        QTest::newRow("a question, from the own account") << false << "" << second;
        QTest::newRow("an approval, to another team") << true << second << owner;
    }
    void turnKeepsTheTeamItWasBegunFor()
    {
        QFETCH(bool, approval);
        QFETCH(QString, from);
        QFETCH(QString, to);
        const QString multi = QStringLiteral("usr-mendara-multi");
        apptest::holdToken(*env, *service, multi);
        const auto session = SessionContext::fromJson(ordered_json::parse(
            R"({"userId":"usr-mendara-multi","teamMemberships":[
                {"leaderId":"usr-mendara-owner","leaderName":"Avery","permissions":{"ai_chat":true}},
                {"leaderId":"usr-mendara-leader2","leaderName":"Rosa","permissions":{"ai_chat":true}}]})"));
        QVERIFY(session);
        SessionAccess::setSessionContext(*session);
        SessionAccess::setFetcherForTesting([session](int) -> QCoro::Task<std::optional<SessionContext>> { co_return session; });
        auto restore = qScopeGuard([] {
            SessionAccess::setFetcherForTesting(nullptr);
            SessionAccess::clearSessionContext();
            Preferences::instance().remove(DelegatedLeader::preferenceKey);
        });
        TeamContextViewModel team;
        if (!from.isEmpty())
            apptest::waitForOrThrow(team.setCurrentTeam(from, *session->membershipFor(from)));
        ChatService chat;
        if (approval) {
            QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("please approve my goals"))));
            QVERIFY(apptest::chatSettles(chat));
            QVERIFY(chat.messages().last().isPendingInterrupt());
        }

        // The token has run out; its refresh is held until the switch has ended.
        env->put(QStringLiteral("token_expires_at"), QString::number(AppClock::msecsSinceEpoch() - 1000));
        env->put(QStringLiteral("refresh_token"), QStringLiteral("chat-refresh"));
        service->script(ordered_json{{"role", "auth"},
                                     {"method", "POST"},
                                     {"path", "/auth/refresh"},
                                     {"status", 200},
                                     {"body",
                                      {{"access_token", service->issueToken(multi, QStringLiteral("mendara")).toStdString()},
                                       {"refresh_token", "chat-refresh-next"},
                                       {"expires_in", 3600}}},
                                     {"held", true}});
        service->clearJournal();
        auto sent = approval ? chat.sendInterruptResponse(QStringLiteral("int-goals-1"), QStringLiteral("APPROVE"),
                                                          std::make_shared<ConfirmProposalEventV1>(QStringLiteral("int-goals-1")))
                             : chat.sendMessage(QStringLiteral("Hello there"));
        QTRY_COMPARE(service->heldCount(), 1);

        TeamSwitchingViewModel page;
        page.setTeamContext(&team);
        page.setNavigate([](const QString&, const QVariant&) {});
        page.setMembership(to.isEmpty() ? std::nullopt : std::optional<SessionTeamMembership>(*session->membershipFor(to)));
        apptest::waitForOrThrow(page.attemptAfterStartForTesting());
        QVERIFY(page.errorText().isEmpty());
        QCOMPARE(Preferences::instance().getString(DelegatedLeader::preferenceKey).value_or(QString()), to);

        QCOMPARE(service->releaseHeld(), 1);
        QVERIFY(apptest::waitForOrThrow(std::move(sent)));
        QVERIFY(apptest::chatSettles(chat));
        const ordered_json request = lastRequest("/conversation/respond");
        QVERIFY(!request["headers"].is_null());
        auto header = [&](const char* name) { return apptest::journalHeader(request, QLatin1String(name)).value_or(QString()); };
        QCOMPARE(header("X-Quorvel-Effected-Id"), from);
        QCOMPARE(header("X-Quorvel-Effector-Id"), from.isEmpty() ? QString() : multi);
    }

    // Finalizing a strategy draft commits the setup session, then answers its card; a commit that
    // went through is never sent a second time when only the answer is tried again.
    void finalizingAStrategyDraftCommitsThenAnswers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("strategyName");  // as the service keeps it
        QTest::newRow("named") << "Grow the list"
                               << "Grow the list";
        QTest::newRow("unnamed") << ""
                                 << "New strategy";
    }
    void finalizingAStrategyDraftCommitsThenAnswers()
    {
        QFETCH(QString, name);
        QFETCH(QString, strategyName);
        const auto opened = service->request(
            MicroserviceHost::api, "POST", QStringLiteral("/setup/sessions"),
            ordered_json{{"kind", "strategy"}, {"originHint", "new"}},
            {{"Authorization", "Bearer " + env->secureStore->values.value(QStringLiteral("access_token")).toUtf8()},
             {"X-Brand", "mendara"}});
        QCOMPARE(opened.status, 201);
        const QString conversationId = QString::fromStdString(opened.json["data"].value("conversationId", ""));
        ChatService chat;
        apptest::waitForOrThrow(chat.initializeConversation(conversationId));
        QCOMPARE(chat.conversationId().value_or(QString()), conversationId);
        service->clearJournal();
        const std::optional<QString> given = name.isEmpty() ? std::nullopt : std::optional<QString>(name);
        QVERIFY(apptest::waitForOrThrow(chat.finalizeStrategyDraft(QStringLiteral("int-strategy-1"), given)));
        QVERIFY(apptest::chatSettles(chat));
        QVERIFY2(chat.error() == std::nullopt, qPrintable(chat.errorText()));
        const ordered_json commit = lastRequest("/setup/sessions/" + conversationId.toStdString() + "/commit");
        QVERIFY(!commit.is_null());
        const ordered_json answer = lastRequest("/conversation/respond");
        QCOMPARE(QString::fromStdString(answer["body"].value("command", "")), QStringLiteral("HITL_ACTION::APPROVE"));
        QCOMPARE(QString::fromStdString(answer["body"]["resumeEvent"].value("kind", "")), QStringLiteral("confirm-proposal-v1"));
        const auto strategies = service->request(MicroserviceHost::api, "GET", QStringLiteral("/__test/records/strategies"));
        QStringList names;
        for (const auto& s : strategies.json["data"])
            if (s.value("setupConversationId", "") == conversationId.toStdString())
                names << QString::fromStdString(s.value("name", ""));
        QCOMPARE(names, QStringList{strategyName});
    }

    // Deleting a conversation succeeds on any 2xx, a 204 without content included; the service
    // keeps answering after a scripted 204 that carried a body.
    void deleteConversationStatuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("204 no content") << 204 << true;
        QTest::newRow("200 with envelope") << 200 << true;
        QTest::newRow("404") << 404 << false;
        QTest::newRow("500") << 500 << false;
    }
    void deleteConversationStatuses()
    {
        QFETCH(int, status);
        QFETCH(bool, deleted);
        service->script(QStringLiteral("api"), QStringLiteral("DELETE"), QStringLiteral("/conversations/:id"), status,
                        ordered_json{{"success", status < 300}, {"message", "scripted"}});
        QCOMPARE(apptest::waitForOrThrow(ConversationService::deleteConversation(QStringLiteral("conv-1"))), deleted);
        const auto after = service->request(MicroserviceHost::api, "GET", QStringLiteral("/conversations"));
        QVERIFY2(after.status != 0, "the service stopped answering");
    }

    // A multi-byte character cut across two network writes is joined.
    void utf8SplitAcrossWrites()
    {
        ChatService chat;
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("utf test"))));
        QVERIFY(apptest::chatSettles(chat));
        QCOMPARE(chat.messages().last().content, QStringLiteral("Grüße €uro 😀 done"));
    }

    // An interrupt becomes an approval card; approving it sends the resume event's exact wire form.
    void interruptAndResumeEvent()
    {
        ChatService chat;
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("please approve my goals"))));
        QVERIFY(apptest::chatSettles(chat));
        const Message card = chat.messages().last();
        QCOMPARE(card.messageType.value(), QStringLiteral("interrupt"));
        QCOMPARE(card.interruptId.value(), QStringLiteral("int-goals-1"));
        QVERIFY(card.isPendingInterrupt());
        const QString conversationId = chat.conversationId().value();

        auto event = std::make_shared<ConfirmProposalEventV1>(QStringLiteral("int-goals-1"),
                                                              ordered_json::parse("[{\"title\":\"Grow\"}]"));
        QVERIFY(
            apptest::waitForOrThrow(chat.sendInterruptResponse(QStringLiteral("int-goals-1"), QStringLiteral("APPROVE"), event)));
        QVERIFY(apptest::chatSettles(chat));
        const ordered_json req = lastRequest("/conversation/respond");
        QCOMPARE(
            QString::fromStdString(req["body"].dump()),
            QStringLiteral(
                "{\"history\":[],\"command\":\"HITL_ACTION::APPROVE\",\"conversationId\":\"%1\",\"isInterruptResponse\":true,"
                "\"interruptId\":\"int-goals-1\",\"resumeEvent\":{\"kind\":\"confirm-proposal-v1\",\"proposalId\":\"int-goals-"
                "1\",\"editedPayload\":[{\"title\":\"Grow\"}]}}")
                .arg(conversationId));
        QCOMPARE(chat.messages().last().content, QStringLiteral("Resumed: confirm-proposal-v1"));
        for (const auto& m : chat.messages())
            if (m.interruptId == QLatin1String("int-goals-1")) {
                QVERIFY(!m.isPendingInterrupt());
                QCOMPARE(Json::string(m.meta(), "resolutionKind"), QStringLiteral("approved"));
            }
        // The next turn leaves the settled card as it is.
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("thanks"))));
        QVERIFY(apptest::chatSettles(chat));
        for (const auto& m : chat.messages())
            if (m.interruptId == QLatin1String("int-goals-1"))
                QCOMPARE(Json::string(m.meta(), "resolutionKind"), QStringLiteral("approved"));
    }

    // A turn redirected to another host is not sent on there with the user's bearer and whom it
    // acts for: the turn fails and says so.
    void turnRedirectedElsewhereKeepsTheBearer()
    {
        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost));
        QList<QByteArray> received;
        connect(&other, &QTcpServer::newConnection, &other, [&] {
            while (QTcpSocket* socket = other.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [socket, &received] {
                    received << socket->readAll();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nContent-Length: 0\r\n\r\n");
                    socket->disconnectFromHost();
                });
        });
        const std::string elsewhere = QStringLiteral("http://127.0.0.1:%1/collect").arg(other.serverPort()).toStdString();
        service->script(ordered_json{{"role", "ai"},
                                     {"method", "POST"},
                                     {"path", "/conversation/respond"},
                                     {"status", 307},
                                     {"body", ordered_json::object()},
                                     {"headers", {{"Location", elsewhere}}}});
        ChatService chat;
        QVERIFY(!apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("Hello"))));
        QVERIFY(apptest::chatSettles(chat));
        QVERIFY(!chat.errorText().isEmpty());
        QVERIFY(!lastRequest("/conversation/respond").is_null());
        QCOMPARE(received, QList<QByteArray>());
    }

    // A reply other than 200 removes the optimistic turn and reports the body; retry resends it.
    void non200ReplyAndRetry()
    {
        service->script(QStringLiteral("ai"), QStringLiteral("POST"), QStringLiteral("/conversation/respond"), 500,
                        ordered_json{{"message", "model down"}});
        ChatService chat;
        QVERIFY(!apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("Hello"))));
        QVERIFY(chat.messages().isEmpty());
        QVERIFY(!chat.isSending() && !chat.isStreaming());
        QVERIFY2(chat.errorText().startsWith(
                     QLatin1String("Failed to send message: Exception: Failed to stream response: 500, body: ")),
                 qPrintable(chat.errorText()));
        QVERIFY(chat.errorText().contains(QLatin1String("model down")));
        apptest::waitForOrThrow(chat.retry());
        QVERIFY(apptest::chatSettles(chat));
        QCOMPARE(chat.messages().first().content, QStringLiteral("Hello"));
        QVERIFY(chat.error() == std::nullopt);
    }

    // A turn goes out inside what the service takes in one request (500 items in a list, 384 KiB
    // in a body, 100,000 characters in a text) however long the conversation shown or the text:
    // the history holds the newest messages that fit, newest last, and the new text at its end
    // when its copy there fits too.
    void turnFitsTheServiceLimits_data()
    {
        QTest::addColumn<QString>("conversation");  // "": a fresh chat
        QTest::addColumn<int>("shown");             // messages loaded before the turn
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("textInHistory");
        QTest::newRow("70,000 Chinese characters in a fresh chat") << "" << 0 << QString(70000, QChar(u'中')) << false;
        QTest::newRow("a long text after three as long") << "conv-limits-long" << 6 << QString(95000, QChar(u'e')) << true;
        QTest::newRow("600 messages shown") << "conv-limits-many" << 600 << QStringLiteral("one more thing") << true;
    }
    void turnFitsTheServiceLimits()
    {
        QFETCH(QString, conversation);
        QFETCH(int, shown);
        QFETCH(QString, text);
        QFETCH(bool, textInHistory);
        ChatService chat;
        if (!conversation.isEmpty()) {
            ordered_json messages = ordered_json::array();
            for (int i = 0; i < shown; ++i) {
                const bool user = i % 2 == 0;
                // The long conversation's own texts are as long as the new one.
                const std::string content = shown < 10 && user ? Json::sstr(text) : "message " + std::to_string(i);
                messages.push_back({{"id", "lim-" + std::to_string(1000 + i)},
                                    {"content", content},
                                    {"role", user ? "user" : "assistant"},
                                    {"createdAt", "2026-01-01T10:00:00Z"}});
            }
            const ordered_json record{{"id", Json::sstr(conversation)}, {"title", "Limits"}, {"messages", messages}};
            service->insertRecord("conversations", record, "mendara", "usr-mendara-owner");
            // The whole conversation in one page: a transcript as long as a long session's.
            service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/conversations/:id"), 200,
                            ordered_json{{"status", "success"}, {"data", record}});
            apptest::waitForOrThrow(chat.initializeConversation(conversation));
            QCOMPARE(chat.messages().size(), shown);
        }
        const QList<Message> before = chat.messages();
        QVERIFY2(apptest::waitForOrThrow(chat.sendMessage(text)), qPrintable(chat.errorText().left(300)));
        QVERIFY(apptest::chatSettles(chat));
        QVERIFY2(chat.error() == std::nullopt, qPrintable(chat.errorText().left(300)));
        QCOMPARE(chat.messages().size(), shown + 2);
        QCOMPARE(chat.messages().last().role(), QStringLiteral("assistant"));

        const ordered_json body = lastRequest("/conversation/respond")["body"];
        QCOMPARE(Json::qstr(body.value("command", "")), text);
        ordered_json history = body["history"];
        QVERIFY(history.size() <= size_t(ChatService::historyLimit));
        QVERIFY(body.dump().size() <= size_t(ChatService::turnBodyBytes));
        if (textInHistory) {
            QVERIFY(!history.empty());
            QCOMPARE(Json::qstr(history.back().value("content", "")), text);
            QCOMPARE(history.back().value("role", ""), std::string("user"));
            history.erase(history.end() - 1);
        }
        // The end of the conversation, newest last.
        QVERIFY(history.size() <= size_t(before.size()));
        if (shown > 0)
            QVERIFY2(!history.empty(), "nothing of the conversation went with the turn");
        const qsizetype from = before.size() - qsizetype(history.size());
        for (size_t i = 0; i < history.size(); ++i) {
            QCOMPARE(Json::qstr(history[i].value("role", "")), before.at(from + qsizetype(i)).role());
            QCOMPARE(Json::qstr(history[i].value("content", "")), before.at(from + qsizetype(i)).content);
        }
    }

    // A turn the service refuses as it stands (400), or as one already answered (409), says why in
    // the service's words, without the status and the body's JSON; the transcript stays as it was.
    void refusedTurnSaysWhy_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("told");
        QTest::newRow("too long") << 400 << "Failed to send message: Field command is longer than 100000 characters.";
        QTest::newRow("already answered") << 409 << "Failed to send message: This request was already answered.";
    }
    void refusedTurnSaysWhy()
    {
        QFETCH(int, status);
        QFETCH(QString, told);
        ChatService chat;
        QString text(ChatService::maxMessageChars + 1, QChar(u'x'));
        if (status != 400) {
            service->script({{"role", "ai"},
                             {"method", "POST"},
                             {"path", "/conversation/respond"},
                             {"status", status},
                             {"body", {{"message", "This request was already answered"}}}});
            text = QStringLiteral("yes, go ahead");
        }
        QVERIFY(!apptest::waitForOrThrow(chat.sendMessage(text)));
        QVERIFY(!chat.isSending() && !chat.isStreaming());
        QVERIFY(chat.messages().isEmpty());
        QCOMPARE(chat.errorText(), told);
    }

    // The service drops the connection mid-answer: the turn ends with the stream error, and what
    // arrived stays in the transcript as a settled assistant message.
    void streamCutMidAnswer()
    {
        ChatService chat;
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("cut short please"))));
        QVERIFY(apptest::chatSettles(chat));
        QVERIFY2(chat.errorText().startsWith(QLatin1String("Error receiving response: ")), qPrintable(chat.errorText()));
        QCOMPARE(chat.messages().size(), 2);
        const auto& answer = chat.messages().last();
        QCOMPARE(answer.role(), QStringLiteral("assistant"));
        QCOMPARE(answer.content, QStringLiteral("Half an answer"));
        QCOMPARE(answer.reasoning.value_or(QString()), QStringLiteral("Thinking "));
        QCOMPARE(Json::string(answer.meta(), ChatService::endedEarlyKey), QString::fromLatin1(ChatService::endedFailed));
        for (const auto& m : chat.messages())
            QVERIFY(m.status == Status::ACTIVE);
    }

    // A reload while an answer streams keeps the turn's user message and the streaming
    // placeholder, and the rest of the stream still lands in it.
    void reloadDuringStreamKeepsPlaceholder()
    {
        service->insertRecord("conversations",
                              {{"id", "conv-reload"},
                               {"title", "Reload"},
                               {"messages",
                                {{{"id", "s1"}, {"content", "earlier"}, {"role", "user"}},
                                 {{"id", "s2"}, {"content", "earlier answer"}, {"role", "assistant"}}}}},
                              "mendara", "usr-mendara-owner");
        const auto token = [](const char* text) {
            return ordered_json{{"text", text}, {"metadata", {{"type", "llm_token"}, {"isSynthesis", true}}}};
        };
        service->script(
            {{"role", "ai"},
             {"method", "POST"},
             {"path", "/conversation/respond"},
             {"status", 200},
             {"events", {{{"data", token("Partial ")}}, {{"data", token("answer")}, {"held", true}}, {{"data", "[DONE]"}}}}});
        ChatService chat;
        apptest::waitForOrThrow(chat.initializeConversation(QStringLiteral("conv-reload")));
        QCOMPARE(chat.messages().size(), 2);
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("new question"))));
        QVERIFY(QTest::qWaitFor([&] { return chat.messages().last().content == QLatin1String("Partial "); }, 10000));
        QVERIFY(chat.isStreaming());

        apptest::waitForOrThrow(chat.loadMessages());
        QVERIFY(chat.isStreaming());
        QCOMPARE(chat.messages().size(), 4);
        QCOMPARE(chat.messages().at(1).id, QStringLiteral("s2"));
        QCOMPARE(chat.messages().at(2).content, QStringLiteral("new question"));
        QCOMPARE(chat.messages().last().content, QStringLiteral("Partial "));
        QVERIFY(chat.messages().last().status == Status::PENDING);

        QCOMPARE(service->releaseHeld(), 1);  // the rest of the answer comes after the reload
        QVERIFY(apptest::chatSettles(chat));
        QCOMPARE(chat.messages().size(), 4);
        QCOMPARE(chat.messages().last().content, QStringLiteral("Partial answer"));
        QVERIFY(chat.messages().last().status == Status::ACTIVE);
    }

    // A new turn instead of an answer: the open request gives way at once in the transcript, and
    // stays settled when the conversation is opened again; a request already decided keeps its
    // decision.
    void newTurnSupersedesOpenRequests_data()
    {
        QTest::addColumn<QString>("interruptId");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("kind");
        QTest::newRow("open request") << "int-open"
                                      << "EXPIRED"
                                      << "superseded";
        QTest::newRow("decided request") << "int-done"
                                         << "RESOLVED"
                                         << "approved";
    }
    void newTurnSupersedesOpenRequests()
    {
        QFETCH(QString, interruptId);
        QFETCH(QString, status);
        QFETCH(QString, kind);
        const std::string id = "conv-supersede-" + interruptId.toStdString();
        auto card = [](const char* interrupt, ordered_json extra) {
            ordered_json meta{{"type", "interrupt"}, {"interruptId", interrupt}, {"payloadKind", "goal-proposal-v1"}};
            meta.update(extra);
            return ordered_json{
                {"id", std::string("m-") + interrupt}, {"content", "Add this goal?"},         {"role", "assistant"},
                {"messageType", "interrupt"},          {"createdAt", "2026-01-01T10:00:00Z"}, {"metadata", meta}};
        };
        service->insertRecord(
            "conversations",
            {{"id", id},
             {"title", "Goals"},
             {"messages",
              {{{"id", "m-q"}, {"content", "Add a goal"}, {"role", "user"}, {"createdAt", "2026-01-01T09:59:00Z"}},
               card("int-done", {{"interruptStatus", "RESOLVED"}, {"resolutionKind", "approved"}}),
               card("int-open", ordered_json::object())}}},
            "mendara", "usr-mendara-owner");
        auto statusOf = [&](const ChatService& chat) {
            for (const Message& m : chat.messages())
                if (m.interruptId == interruptId)
                    return QPair<QString, QString>(Json::string(m.meta(), "interruptStatus"),
                                                   Json::string(m.meta(), "resolutionKind"));
            return QPair<QString, QString>();
        };
        ChatService chat;
        apptest::waitForOrThrow(chat.initializeConversation(QString::fromStdString(id)));
        QCOMPARE(chat.messages().size(), 3);
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("Something else first"))));
        QCOMPARE(statusOf(chat), qMakePair(status, kind));
        QVERIFY(apptest::chatSettles(chat));

        ChatService reopened;
        apptest::waitForOrThrow(reopened.initializeConversation(QString::fromStdString(id)));
        QCOMPARE(statusOf(reopened), qMakePair(status, kind));
    }

    // Two loads overlap and the older answer comes back last: it is dropped.
    void overlappingLoadsKeepTheNewest()
    {
        service->insertRecord(
            "conversations",
            {{"id", "conv-overlap"}, {"title", "Start"}, {"messages", {{{"id", "o1"}, {"content", "start"}, {"role", "user"}}}}},
            "mendara", "usr-mendara-owner");
        ChatService chat;
        apptest::waitForOrThrow(chat.initializeConversation(QStringLiteral("conv-overlap")));
        QCOMPARE(chat.conversationTitle().value(), QStringLiteral("Start"));

        const auto page = [](const char* title, const char* content) {
            return ordered_json{
                {"status", "success"},
                {"data",
                 {{"id", "conv-overlap"},
                  {"title", title},
                  {"totalMessages", 1},
                  {"messages", {{{"id", std::string("x-") + content}, {"content", content}, {"role", "user"}}}}}}};
        };
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/conversations/:id"), 200,
                        page("Stale", "stale"), 1, 600);
        auto older = chat.loadMessages();
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (const auto& e : service->journal())
                    if (e.value("path", "") == "/conversations/conv-overlap" && e.value("method", "") == "GET")
                        return true;
                return false;
            },
            3000));
        service->clearJournal();
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/conversations/:id"), 200,
                        page("Fresh", "fresh"));
        apptest::waitForOrThrow(chat.loadMessages());
        apptest::waitForOrThrow(older);
        QCOMPARE(chat.conversationTitle().value(), QStringLiteral("Fresh"));
        QCOMPARE(chat.messages().size(), 1);
        QCOMPARE(chat.messages().first().content, QStringLiteral("fresh"));
    }

    // A conversation page is read the same whatever its size (a large one is read off the main
    // thread, its long message's text decoded there): found with its text whole, or failed with the
    // reason when a message is malformed.
    void aPageIsReadAlikeWhateverItsSize_data()
    {
        QTest::addColumn<int>("textChars");
        QTest::addColumn<bool>("malformed");  // "messages" is the long text, not a list
        QTest::newRow("small page") << 200 << false;
        QTest::newRow("small page, messages not a list") << 200 << true;
        QTest::newRow("large page") << 900 * 1024 << false;
        QTest::newRow("large page, messages not a list") << 900 * 1024 << true;
    }
    void aPageIsReadAlikeWhateverItsSize()
    {
        QFETCH(int, textChars);
        QFETCH(bool, malformed);
        const QString text = QString(textChars, QChar(u'ü')) + QStringLiteral(" end");
        const ordered_json message = {{"id", "m-1"}, {"content", text.toStdString()}, {"role", "assistant"}};
        ordered_json data = {{"id", "conv-size"}, {"title", "Size"}, {"messages", {message}}};
        if (malformed)
            data["messages"] = text.toStdString();
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/conversations/:id"), 200,
                        ordered_json{{"status", "success"}, {"data", data}});
        const ConversationFetch fetch = apptest::waitForOrThrow(
            ConversationService::fetchConversation(QStringLiteral("conv-size")));
        if (malformed) {
            QCOMPARE(fetch.outcome, ConversationFetch::failed);
            QVERIFY2(fetch.error.contains(QStringLiteral("\"messages\" must be a list")), qPrintable(fetch.error));
            QVERIFY(!fetch.conversation);
            return;
        }
        QCOMPARE(fetch.outcome, ConversationFetch::found);
        QVERIFY(fetch.conversation);
        QCOMPARE(fetch.conversation->messages.value().size(), 1);
        QCOMPARE(fetch.conversation->messages->first().content, text);
    }

    // Paging back keeps chronological order and drops messages the newest page already shows,
    // even when new messages shifted the service's pages in between.
    void pagingOlderMessages()
    {
        ordered_json conversation = {{"id", "conv-paging"}, {"title", "Long"}, {"messages", ordered_json::array()}};
        auto message = [](int i) {
            return ordered_json{{"id", "m" + std::to_string(1000 + i)},
                                {"content", "message " + std::to_string(i)},
                                {"role", i % 2 ? "assistant" : "user"}};
        };
        for (int i = 0; i < 120; ++i)
            conversation["messages"].push_back(message(i));
        service->insertRecord("conversations", conversation, "mendara", "usr-mendara-owner");
        ChatService chat;
        apptest::waitForOrThrow(chat.initializeConversation(QStringLiteral("conv-paging")));
        QCOMPARE(chat.messages().size(), 50);
        QVERIFY(chat.hasMoreMessages());
        QCOMPARE(chat.conversationTitle().value(), QStringLiteral("Long"));
        for (int i = 120; i < 123; ++i)
            conversation["messages"].push_back(message(i));
        QVERIFY(!service
                     ->patchRecord("conversations", QStringLiteral("conv-paging"), {{"messages", conversation["messages"]}},
                                   "mendara", "usr-mendara-owner")
                     .is_null());
        QVERIFY(apptest::waitForOrThrow(chat.loadOlderMessages()));
        QVERIFY(chat.hasMoreMessages());
        QVERIFY(apptest::waitForOrThrow(chat.loadOlderMessages()));
        QVERIFY(!chat.hasMoreMessages());
        QCOMPARE(chat.messages().size(), 120);
        for (int i = 0; i < chat.messages().size(); ++i)
            QCOMPARE(chat.messages().at(i).id, QStringLiteral("m%1").arg(1000 + i));
        QVERIFY(!apptest::waitForOrThrow(chat.loadOlderMessages()));
    }

    // The older page and the shown list are normalised as one list: an acknowledgement at the top
    // of the newest page moves in front of a broadcast report at the end of the older one, and the
    // result is the list that normalising the whole conversation at once gives.
    void olderPageIsNormalisedWithTheShownList()
    {
        ordered_json conversation = {{"id", "conv-boundary"}, {"title", "Broadcast"}, {"messages", ordered_json::array()}};
        for (int i = 0; i < 60; ++i) {
            ordered_json m = {{"id", "b" + std::to_string(100 + i)},
                              {"content", "message " + std::to_string(i)},
                              {"role", i % 2 ? "user" : "assistant"}};  // b110, first of the newest page, answers
            if (i == 9)  // the older page's last message: a finished broadcast report
                m = {{"id", "b109"},
                     {"content", "Broadcast Completed: 40 sent"},
                     {"role", "assistant"},
                     {"metadata", {{"broadcastProgress", true}, {"role", "assistant"}}}};
            // Fixed times, so the messages parsed here and those the service sends compare equal.
            const std::string at =
                QDateTime(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC).addSecs(60 * i).toString(Qt::ISODate).toStdString();
            m["createdAt"] = at;
            m["updatedAt"] = at;
            conversation["messages"].push_back(m);
        }
        service->insertRecord("conversations", conversation, "mendara", "usr-mendara-owner");
        ChatService chat;
        apptest::waitForOrThrow(chat.initializeConversation(QStringLiteral("conv-boundary")));
        QCOMPARE(chat.messages().size(), 50);
        QCOMPARE(chat.messages().first().id, QStringLiteral("b110"));  // the acknowledgement, first shown
        QVERIFY(apptest::waitForOrThrow(chat.loadOlderMessages()));

        QList<Message> whole;
        for (const auto& m : conversation["messages"])
            whole << Message::fromJson(m);
        const QList<Message> expected = ChatService::applyBroadcastOrdering(chat.processInterrupts(whole));
        QCOMPARE(chat.messages().size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(chat.messages().at(i).id, expected.at(i).id);
            QVERIFY2(ChatTranscript::sameMessage(chat.messages().at(i), expected.at(i)), qPrintable(expected.at(i).id));
        }
        QCOMPARE(chat.messages().at(9).id, QStringLiteral("b110"));
        QCOMPARE(chat.messages().at(10).id, QStringLiteral("b109"));
    }

    // A pending broadcast report starts polling on load; a turn stops it; the turn's "complete"
    // event starts it again; a report that completes stops it and the transcript shows the report.
    void pollingStartsAndStops()
    {
        auto report = [](const std::string& text) {
            return ordered_json{{"id", "bp-1"},
                                {"content", text},
                                {"role", "assistant"},
                                {"metadata", {{"broadcastProgress", true}, {"role", "assistant"}}}};
        };
        ordered_json conversation = {
            {"id", "conv-poll"},
            {"title", "Broadcast"},
            {"messages", {{{"id", "u-1"}, {"content", "send it"}, {"role", "user"}}, report("Sent 0 of 3")}}};
        service->insertRecord("conversations", conversation, "mendara", "usr-mendara-owner");
        ChatService chat;
        apptest::waitForOrThrow(chat.initializeConversation(QStringLiteral("conv-poll")));
        QVERIFY(chat.isPolling());
        QCOMPARE(chat.pollingStatusText(), QStringLiteral("Waiting for broadcast results..."));
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("broadcast the update"))));
        QVERIFY(apptest::chatSettles(chat));
        QVERIFY(chat.isPolling());  // restarted by the turn's complete event, every 200 ms
        conversation["messages"][1] = report("Completed: 3 of 3 delivered");
        QVERIFY(!service
                     ->patchRecord("conversations", QStringLiteral("conv-poll"), {{"messages", conversation["messages"]}},
                                   "mendara", "usr-mendara-owner")
                     .is_null());
        QVERIFY(QTest::qWaitFor([&] { return !chat.isPolling(); }, 10000));
        QVERIFY(chat.pollingStatus() == std::nullopt);
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (const auto& m : chat.messages())
                    if (m.id == QLatin1String("bp-1"))
                        return m.content.startsWith(QLatin1String("Completed"));
                return false;
            },
            10000));
    }

    // A network failure says the conversation could not be loaded; a missing one is not found.
    void loadFailuresAreTold()
    {
        ChatService chat;
        apptest::waitForOrThrow(chat.initializeConversation(QStringLiteral("no-such-conversation")));
        QCOMPARE(chat.errorText(), QStringLiteral("Conversation not found"));
        const int api = service->apiPort();
        EnvConfig::overrideLocalPortsForTesting(1, service->authPort(), service->smPort(), service->aiPort());
        apptest::waitForOrThrow(chat.loadMessages());
        EnvConfig::overrideLocalPortsForTesting(api, service->authPort(), service->smPort(), service->aiPort());
        QCOMPARE(chat.errorText(), QStringLiteral("Conversation could not be loaded"));
        QVERIFY(chat.loadFailed());
    }

    // A send that fails leaves the transcript exactly as it was, the approval it would have
    // superseded still pending, and reports a turn's error (shown beside the input, not over the
    // transcript). The input keeps the text, so no retry of its own is offered.
    void failedSendLeavesTheTranscript()
    {
        service->insertRecord(
            "conversations",
            {{"id", "conv-failsend"},
             {"title", "Fail"},
             {"messages",
              {{{"id", "f1"}, {"content", "draft the post"}, {"role", "user"}},
               {{"id", "f2"},
                {"content", "Approve this post?"},
                {"messageType", "interrupt"},
                {"metadata",
                 {{"type", "interrupt"}, {"interruptId", "int-post"}, {"interruptStatus", "PENDING"}, {"role", "assistant"}}}}}}},
            "mendara", "usr-mendara-owner");
        ChatService chat;
        apptest::waitForOrThrow(chat.initializeConversation(QStringLiteral("conv-failsend")));
        QCOMPARE(chat.messages().size(), 2);
        QVERIFY(chat.messages().last().isPendingInterrupt());
        const QList<Message> before = chat.messages();
        QSignalSpy resets(chat.messageModel(), &QAbstractItemModel::modelReset);
        service->script(QStringLiteral("ai"), QStringLiteral("POST"), QStringLiteral("/conversation/respond"), 503,
                        ordered_json{{"message", "offline"}});
        QVERIFY(!apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("actually, wait"))));
        QCOMPARE(chat.messages().size(), before.size());
        for (int i = 0; i < before.size(); ++i)
            QVERIFY2(ChatTranscript::sameMessage(chat.messages().at(i), before.at(i)), qPrintable(chat.messages().at(i).id));
        QVERIFY(chat.messages().last().isPendingInterrupt());
        QCOMPARE(resets.count(), 0);
        QVERIFY(chat.errorText().startsWith(QLatin1String("Failed to send message: ")));
        QVERIFY(!chat.loadFailed());
        QVERIFY(!chat.canRetryTurn());
        // A refresh does not take the turn's error away, nor does it fail the transcript.
        apptest::waitForOrThrow(chat.loadMessages());
        QVERIFY(!chat.errorText().isEmpty());
        QVERIFY(!chat.loadFailed());
    }

    // An answer that sends nothing for the stall interval ends with an error that offers a retry;
    // what arrived stays, marked. The retry asks the same question again.
    void stalledAnswerEndsAndRetries()
    {
        service->script(holdingEvent(streamedReply({{answerToken("Partial "), 0}, {answerToken("late"), 0}}), 1));
        ChatService chat;
        chat.setStallTimeoutMs(300);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("tell me slowly"))));
        QVERIFY(apptest::chatSettles(chat));
        QVERIFY2(clock.elapsed() < 3000, "the turn waited for the stalled stream");
        QCOMPARE(chat.errorText(), QStringLiteral("The answer stopped coming in."));
        QVERIFY(!chat.loadFailed());
        QVERIFY(chat.canRetryTurn());
        const Message partial = chat.messages().last();
        QCOMPARE(partial.content, QStringLiteral("Partial "));
        QVERIFY(partial.status == Status::ACTIVE);
        QCOMPARE(Json::string(partial.meta(), ChatService::endedEarlyKey), QString::fromLatin1(ChatService::endedStalled));
        QCOMPARE(service->releaseHeld(), 1);  // the late part goes out only now, after the stall
        QVERIFY(apptest::waitUntilQuiet());   // the stream is gone: nothing more can come down it
        QCOMPARE(chat.messages().last().content, QStringLiteral("Partial "));

        service->clearJournal();
        apptest::waitForOrThrow(chat.retry());
        QVERIFY(apptest::chatSettles(chat));
        QVERIFY2(chat.error() == std::nullopt, qPrintable(chat.errorText()));
        QCOMPARE(QString::fromStdString(lastRequest("/conversation/respond")["body"].value("command", "")),
                 QStringLiteral("tell me slowly"));
        QVERIFY(!chat.messages().last().content.isEmpty());
        QVERIFY(!chat.canRetryTurn());
    }

    // Stopping an answer drops its stream at once: the part that arrived stays, marked stopped,
    // and nothing more lands in it; the chat takes the next turn.
    void stopKeepsThePartialAnswer()
    {
        service->script(
            holdingEvent(streamedReply({{answerToken("First part"), 0}, {answerToken(" and the rest"), 0}, {"[DONE]", 0}}), 1));
        ChatService chat;
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("write a lot"))));
        QVERIFY(QTest::qWaitFor([&] { return chat.messages().last().content == QLatin1String("First part"); }, 10000));
        chat.stopAnswer();
        QVERIFY(!chat.isStreaming() && !chat.isSending());
        QVERIFY(chat.error() == std::nullopt);
        QCOMPARE(service->releaseHeld(), 1);  // the rest goes out only after the stop
        QVERIFY(apptest::waitUntilQuiet());   // the stopped stream is gone: the rest can no longer arrive
        const Message stopped = chat.messages().last();
        QCOMPARE(stopped.content, QStringLiteral("First part"));
        QVERIFY(stopped.status == Status::ACTIVE);
        QCOMPARE(Json::string(stopped.meta(), ChatService::endedEarlyKey), QString::fromLatin1(ChatService::endedStopped));
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("thanks"))));
        QVERIFY(apptest::chatSettles(chat));
        QCOMPARE(chat.messages().at(chat.messages().size() - 2).content, QStringLiteral("thanks"));
    }

    // A stop while the answer's stream is still opening: the question stays, the answer that
    // arrives after it is not read, and the next turn goes out.
    void stopWhileTheAnswerOpens()
    {
        ordered_json late = streamedReply({{answerToken("Too late"), 0}, {"[DONE]", 0}});
        late["held"] = true;
        service->script(late);
        ChatService chat;
        auto sending = chat.sendMessage(QStringLiteral("never mind"));
        // The turn has reached the service, which holds its answer back.
        QTRY_VERIFY_WITH_TIMEOUT(!lastRequest("/conversation/respond").is_null(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(service->heldCount(), 1, 20000);
        chat.stopAnswer();
        QVERIFY(!chat.isStreaming() && !chat.isSending());
        QCOMPARE(service->releaseHeld(), 1);  // the answer opens only after the stop
        QVERIFY(!apptest::waitForOrThrow(std::move(sending)));
        QVERIFY(apptest::waitUntilQuiet());  // the held answer's request is gone: it can no longer be read
        QCOMPARE(chat.messages().last().content, QStringLiteral("never mind"));
        for (const Message& m : chat.messages())
            QVERIFY(!m.content.contains(QLatin1String("Too late")));
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("thanks"))));
        QVERIFY(apptest::chatSettles(chat));
        QCOMPARE(chat.messages().at(chat.messages().size() - 2).content, QStringLiteral("thanks"));
    }

    // A stop while a card's answer opens: an answer the service took leaves the card decided, so
    // it offers no second decision; one the service refused leaves it open to answer again.
    void stopWhileACardsAnswerOpens_data()
    {
        QTest::addColumn<bool>("taken");
        QTest::newRow("the service takes the answer") << true;
        QTest::newRow("the service refuses the answer") << false;
    }
    void stopWhileACardsAnswerOpens()
    {
        QFETCH(bool, taken);
        ChatService chat;
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("please approve my goals"))));
        QVERIFY(apptest::chatSettles(chat));
        const auto card = [&chat]() -> std::optional<Message> {
            for (const Message& m : chat.messages())
                if (m.interruptId == QLatin1String("int-goals-1"))
                    return m;
            return std::nullopt;
        };
        QVERIFY(card() && card()->isPendingInterrupt());
        ordered_json answer{{"role", "ai"}, {"method", "POST"}, {"path", "/conversation/respond"}, {"held", true}};
        if (taken)
            answer["passThrough"] = true;
        else
            answer.update({{"status", 403}, {"body", {{"message", "Not allowed"}}}});
        service->script(answer);
        auto answering = chat.sendInterruptResponse(QStringLiteral("int-goals-1"), QStringLiteral("APPROVE"));
        QTRY_COMPARE_WITH_TIMEOUT(service->heldCount(), 1, 20000);
        chat.stopAnswer();
        QCOMPARE(service->releaseHeld(), 1);
        QVERIFY(!apptest::waitForOrThrow(std::move(answering)));
        QVERIFY(apptest::waitUntilQuiet());
        QVERIFY(!chat.isStreaming() && !chat.isSending());
        QVERIFY(card());
        QCOMPARE(card()->isPendingInterrupt(), !taken);
        if (taken)
            QCOMPARE(Json::string(card()->meta(), "resolution"), QStringLiteral("approved"));
    }

    // The refresh merges the newest page into what is shown: older pages the reader brought in
    // stay, an approval card and a turn this session received stay where they stand (once, when
    // the service has stored its own copy), and the rows are edited in place, never reset.
    void refreshMergesTheNewestPage_data()
    {
        QTest::addColumn<bool>("storedTurn");
        QTest::newRow("the service lacks the turn") << false;
        QTest::newRow("the service stored the turn") << true;
    }
    void refreshMergesTheNewestPage()
    {
        QFETCH(bool, storedTurn);
        const auto row = [](int i) {
            return ordered_json{{"id", "mg-" + std::to_string(i)},
                                {"content", "message " + std::to_string(i)},
                                {"role", i % 2 ? "assistant" : "user"},
                                {"createdAt", "2026-01-01T10:00:00Z"}};
        };
        ordered_json list = ordered_json::array();
        for (int i = 0; i < 60; ++i)
            list.push_back(row(i));
        const std::string id = storedTurn ? "conv-merge-stored" : "conv-merge";
        service->insertRecord("conversations", {{"id", id}, {"title", "Merge"}, {"messages", list}}, "mendara",
                              "usr-mendara-owner");
        ChatService chat;
        apptest::waitForOrThrow(chat.initializeConversation(QString::fromStdString(id)));
        QCOMPARE(chat.messages().size(), 50);
        QVERIFY(apptest::waitForOrThrow(chat.loadOlderMessages()));
        QCOMPARE(chat.messages().size(), 60);
        // A turn whose answer is an approval card, as the stream brought it.
        service->script(streamedReply({{ordered_json{{"type", "interrupt"},
                                                     {"text", "Send the invoice?"},
                                                     {"metadata", {{"type", "interrupt"}, {"interruptId", "int-merge"}}}},
                                        0},
                                       {"[DONE]", 0}}));
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("send the invoice"))));
        QVERIFY(apptest::chatSettles(chat));
        QCOMPARE(chat.messages().size(), 62);
        QCOMPARE(chat.messages().last().interruptId.value_or(QString()), QStringLiteral("int-merge"));

        // The newest page as the service gives it now: one message more, with or without its
        // own copy of the turn.
        ordered_json page = ordered_json::array();
        for (int i = 11; i < 60; ++i)
            page.push_back(row(i));
        if (storedTurn) {
            page.push_back({{"id", "srv-user"}, {"content", "send the invoice"}, {"role", "user"}});
            page.push_back(
                {{"id", "srv-card"},
                 {"content", "Send the invoice?"},
                 {"messageType", "interrupt"},
                 {"metadata",
                  {{"type", "interrupt"}, {"interruptId", "int-merge"}, {"interruptStatus", "PENDING"}, {"role", "assistant"}}}});
        }
        page.push_back({{"id", "mg-new"}, {"content", "a new message"}, {"role", "assistant"}});
        service->script(
            QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/conversations/:id"), 200,
            ordered_json{
                {"status", "success"},
                {"data", {{"id", id}, {"title", "Merge"}, {"totalMessages", int(page.size()) + 11}, {"messages", page}}}});
        QSignalSpy resets(chat.messageModel(), &QAbstractItemModel::modelReset);
        apptest::waitForOrThrow(chat.loadMessages());
        QCOMPARE(resets.count(), 0);
        const QList<Message>& shown = chat.messages();
        QCOMPARE(shown.size(), 63);
        QCOMPARE(shown.first().id, QStringLiteral("mg-0"));  // the older pages stay
        for (int i = 0; i < 60; ++i)
            QCOMPARE(shown.at(i).id, QStringLiteral("mg-%1").arg(i));
        QCOMPARE(shown.at(60).content, QStringLiteral("send the invoice"));
        QCOMPARE(shown.at(61).interruptId.value_or(QString()), QStringLiteral("int-merge"));
        QVERIFY(shown.at(61).isPendingInterrupt());
        QCOMPARE(shown.last().id, QStringLiteral("mg-new"));
        if (storedTurn) {
            QCOMPARE(shown.at(60).id, QStringLiteral("srv-user"));
            QCOMPARE(shown.at(61).id, QStringLiteral("srv-card"));
        }
    }
};

APP_TEST_CLASS(ChatServiceTest)
#include "test_chat_service.moc"
