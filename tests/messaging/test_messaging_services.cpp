// The inboxes' clients, the reply dispatcher and the social accounts' client against the local
// service, read through its journal: what goes on the wire (keys in order, optional keys only when
// given, every id one encoded path segment, an empty id sending nothing), and what the service
// checks (a blank reply, a thread or account the caller does not hold, the owner from the token).
#include "act_for_team.h"
#include "local_service_fixture.h"
#include "services/auth_service.h"
#include "models/literal_send_binding.h"
#include "pages/messaging/conversation_messages_view_model.h"
#include "state/floating_composer_session.h"
#include "widgets/conversation/data_sources/messaging_thread_conversation_data_source.h"
#include "services/dio_client.h"
#include "services/literal_dispatcher.h"
#include "services/sm_account_service.h"
#include "services/social_messaging_service.h"
#include "services/whatsapp_messaging_service.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "theme/elegant_toast.h"
#include "wait_for.h"
#include "messaging_test_support.h"

namespace {
using messagingtest::wait;
// The status of the failure a call ended with (0: none, -1: failed before any answer).
template <typename T>
int failure(QCoro::Task<T>&& task)
{
    // A DioException is caught first because only it carries a status; the second handler turns
    // other standard exceptions into -1. Both lead to a number, so a case can compare the outcome
    // with one expected value.
    try {
        apptest::waitForOrThrow(std::move(task));
        // Reaching this point means the call succeeded, so a case that expects 404 fails with 0
        // against 404 instead of passing unnoticed.
        return 0;
    } catch (const DioException& e) {
        // A status of 0 means no answer came, and returned as it is it would read as success. So
        // 404 stays 404, while 0 becomes -1.
        return e.statusCode() ? e.statusCode() : -1;
    } catch (const std::exception&) {
        // This also covers a client that throws its own refusal before it sends anything, which
        // the refusals() rows mark with -1.
        return -1;
    }
}
}  // namespace

// One service serves the whole class, and each case starts from a new sign-in. Cases that count
// requests either clear the journal first or, like accountsOfTheCaller(), rely on finding no
// earlier entries for their path, so a new case must know which of the two it does.
class MessagingServicesTest : public QObject {
    Q_OBJECT
    SignedInService fx;

    QList<ordered_json> requests(const QString& method, const QString& pathPrefix)
    {
        // The path is matched as a prefix, so "/" gives the requests of that method on any path,
        // and a full reply path gives just that thread's replies.
        return fx.service->requests(method, pathPrefix);
    }
    static QStringList keys(const ordered_json& body)
    {
        // An ordered_json object keeps its keys in the order they were written, so this list shows
        // the order on the wire. A sorted json type would hide a change of order.
        QStringList out;
        for (auto it = body.begin(); it != body.end(); ++it)
            out << QString::fromStdString(it.key());
        return out;
    }

private slots:
    // Starting the service is done once for the class, as Qt Test calls this before the first
    // case; the matching stop comes after the last one.
    void initTestCase() { fx.startForSuite(); }
    void cleanupTestCase() { fx.stop(); }
    void init()
    {
        // The requests that name the user read it from the session context.
        QVERIFY(fx.signInAfreshWithSession());
    }

    // Each inbox lists its own threads, newest first, with the account's own side set.
    void conversationLists_data()
    {
        // QFETCH and QTEST find these columns by name and type, so a renamed column must be
        // renamed in conversationLists() too. "ids" is the expected list joined with commas, and
        // "target" is the whole request line with its query in order.
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("pageId");
        QTest::addColumn<QString>("ig");
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("target");
        // WhatsApp threads need no page, so both account columns stay empty and the query holds
        // just the limit.
        QTest::newRow("whatsapp") << "whatsapp"
                                  << ""
                                  << ""
                                  << "wa-thread-priya,wa-thread-tomas"
                                  << "/whatsapp/messaging/conversations?limit=25";
        QTest::newRow("messenger") << "facebook"
                                   << "fb-page-lindqvist"
                                   << ""
                                   << "fb-thread-olu"
                                   << "/social-messaging/conversations?platform=facebook&pageId=fb-page-lindqvist&limit=25";
        // An Instagram inbox is reached through its Facebook page, so the query carries both ids.
        // The page id, not the Instagram one, is what the case expects as the thread's own id.
        QTest::newRow("instagram through its page")
            << "instagram"
            << "fb-page-lindqvist"
            << "ig-lindqvist"
            << "ig-thread-maya"
            << "/social-messaging/conversations?platform=instagram&pageId=fb-page-lindqvist&igAccountId=ig-lindqvist&limit=25";
        // A page the caller does not hold gives an empty list, not a failure. The request is still
        // sent, so the target is checked as in the other rows.
        QTest::newRow("a page not held") << "facebook"
                                         << "fb-page-other"
                                         << ""
                                         << ""
                                         << "/social-messaging/conversations?platform=facebook&pageId=fb-page-other&limit=25";
    }
    void conversationLists()
    {
        QFETCH(QString, platform);
        QFETCH(QString, pageId);
        QFETCH(QString, ig);
        // The sign-in and earlier rows may have left entries behind; clearing here makes the later
        // count of one cover this call alone.
        fx.service->clearJournal();
        // An empty "ig" column is passed as nullopt, not as an empty string, because the optional
        // key must then be missing from the query, as the messenger row's target shows.
        const auto list = platform == "whatsapp"
                              ? wait(WhatsAppMessagingService::getConversations())
                              : wait(SocialMessagingService::getConversations(
                                    pageId, platform, ig.isEmpty() ? std::nullopt : std::optional<QString>(ig)));
        QStringList ids;
        for (const auto& c : list) {
            ids << c.id;
            QCOMPARE(c.platform, platform);
            // The own side is what tells the caller's messages from the other person's: the fixed
            // word "self" for WhatsApp, the page id for the two social platforms.
            QCOMPARE(c.ownId, platform == "whatsapp" ? QStringLiteral("self") : pageId);
            // The recipient must be neither of the account's own ids, or a reply would be
            // addressed to the account itself. For the Instagram row that rules out both
            // fb-page-lindqvist and ig-lindqvist; where "ig" is empty the last test rules out an
            // empty recipient.
            QVERIFY(c.recipientId() && *c.recipientId() != c.ownId && *c.recipientId() != ig);
        }
        // Joining keeps the order, so "wa-thread-tomas,wa-thread-priya" would fail although the
        // same threads are there. For the page not held the loop above checks nothing, and this
        // line expects an empty string.
        QTEST(ids.join(','), "ids");
        const auto sent = requests("GET", platform == "whatsapp" ? "/whatsapp" : "/social-messaging");
        // Exactly one request under the platform's prefix: a second page or a repeated read would
        // show up here.
        QCOMPARE(sent.size(), 1);
        QTEST(Json::string(sent.first(), "target"), "target");
    }

    // The reply bodies, key by key in order; the service adds the text to the thread.
    void replies_data()
    {
        // "path" does double duty: it is the expected address of the POST, and replies() cuts the
        // thread id for the read-back out of it. "body" is JSON text with its keys in the expected
        // order.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        // For WhatsApp the thread id in the path says where the reply goes, so the body is the
        // message alone.
        QTest::newRow("whatsapp") << "whatsapp_dm"
                                  << "/whatsapp/messaging/conversations/wa-thread-priya/reply"
                                  << R"({"message":"On my way"})";
        QTest::newRow("messenger")
            << "fb_dm"
            << "/social-messaging/conversations/fb-thread-olu/reply"
            << R"({"platform":"facebook","pageId":"fb-page-lindqvist","recipientId":"fb-user-olu","message":"On my way"})";
        // The extra igAccountId stands between pageId and recipientId; the comparison is by order,
        // so moving it would fail this row.
        QTest::newRow("instagram")
            << "ig_dm"
            << "/social-messaging/conversations/ig-thread-maya/reply"
            << R"({"platform":"instagram","pageId":"fb-page-lindqvist","igAccountId":"ig-lindqvist","recipientId":"ig-user-maya","message":"On my way"})";
    }
    void replies()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        QFETCH(QString, body);
        // A list instead of a flag, so that a callback made twice, or with altered text, fails the
        // comparison after the send.
        QStringList sent;
        auto onSent = [&sent](const QString& text) { sent << text; };
        // Each factory takes the display name first and the thread id second. The last branch
        // takes any kind other than the first two, so a new row with a new kind would be sent as
        // Instagram unless a branch is added.
        const LiteralSendBinding binding = kind == "whatsapp_dm"
                                               ? LiteralSendBinding::whatsappDm("Priya", "wa-thread-priya", onSent)
                                           : kind == "fb_dm"
                                               ? LiteralSendBinding::fbDm("Olu", "fb-thread-olu", "fb-page-lindqvist",
                                                                          "fb-user-olu", onSent)
                                               : LiteralSendBinding::igDm("Maya", "ig-thread-maya", "fb-page-lindqvist",
                                                                          "ig-lindqvist", "ig-user-maya", onSent);
        fx.service->clearJournal();
        // Attachments do not travel: the text goes alone.
        const QList<Attachment> attachments{Attachment{}, Attachment{}};
        wait(LiteralDispatcher::send(binding, QStringLiteral("On my way"), attachments));
        QCOMPARE(sent, QStringList{"On my way"});
        // The dispatcher drops the two attachments without failing, and this function is how a
        // caller can learn that the list it gave was not sent.
        QVERIFY(LiteralDispatcher::sentWithoutAttachments(attachments));
        const auto posted = requests("POST", path);
        QCOMPARE(posted.size(), 1);
        // Both sides are written out by the same serializer, so spaces and escapes in the row's
        // text cannot matter, while a changed value, an extra key or another order does.
        QCOMPARE(QString::fromStdString(posted.first()["body"].dump()),
                 QString::fromStdString(Json::parse(body.toUtf8()).dump()));
        QCOMPARE(keys(posted.first()["body"]), keys(Json::parse(body.toUtf8())));
        // The thread now ends with the reply.
        const QString id = path.section('/', -2, -2);
        // The thread is read back through the client of the same platform. An Instagram thread
        // needs its own account id beside the page id; a messenger thread gets nullopt there.
        const auto messages = kind == "whatsapp_dm"
                                  ? wait(WhatsAppMessagingService::getMessages(id))
                                  : wait(SocialMessagingService::getMessages(
                                        id, kind == "ig_dm" ? std::optional<QString>("ig-lindqvist") : std::nullopt,
                                        "fb-page-lindqvist", kind == "ig_dm" ? "instagram" : "facebook"));
        // These lists come newest first, so the reply just sent is at the front. The thread page's
        // source, used further down, has its newest message at the end.
        QCOMPARE(messages.first().message.value_or(""), QStringLiteral("On my way"));
    }

    // What fails, and whether it reached the service.
    void refusals_data()
    {
        // "status" is the value failure() must give. It also decides whether a POST may appear in
        // the journal: -1 demands none, any other value exactly one.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("conversationId");
        QTest::addColumn<QString>("recipientId");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");  // -1: refused before any request
        // Messenger and Instagram replies name their recipient in the body, so without one the
        // client throws before it builds a request.
        QTest::newRow("messenger without recipient") << "fb_dm"
                                                     << "fb-thread-olu"
                                                     << ""
                                                     << "hi" << -1;
        QTest::newRow("instagram without recipient") << "ig_dm"
                                                     << "ig-thread-maya"
                                                     << ""
                                                     << "hi" << -1;
        // An empty id would leave an empty segment in the path and address no thread, so this too
        // must stop in the client.
        QTest::newRow("empty whatsapp id") << "whatsapp_dm"
                                           << ""
                                           << ""
                                           << "hi" << -1;
        // Three spaces pass the client, which leaves this check to the service; the row therefore
        // expects a sent request and a 400.
        QTest::newRow("blank text") << "whatsapp_dm"
                                    << "wa-thread-priya"
                                    << ""
                                    << "   " << 400;
        // The thread exists under another account, yet the answer is 404, so the caller is not
        // told that it is there.
        QTest::newRow("a thread of another account") << "whatsapp_dm"
                                                     << "wa-thread-ola"
                                                     << ""
                                                     << "hi" << 404;
        // The thread is the caller's, but the recipient is not the person in it. The service
        // compares the two and answers 400.
        QTest::newRow("messenger to someone else") << "fb_dm"
                                                   << "fb-thread-olu"
                                                   << "ig-user-maya"
                                                   << "hi" << 400;
        QTest::newRow("a path in the id") << "fb_dm"
                                          << "../fb-thread-olu"
                                          << "fb-user-olu"
                                          << "hi" << 404;
    }
    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, conversationId);
        QFETCH(QString, recipientId);
        QFETCH(QString, text);
        bool called = false;
        auto onSent = [&called](const QString&) { called = true; };
        // The recipient column has no use for WhatsApp, whose factory takes none; the WhatsApp
        // rows leave it empty.
        LiteralSendBinding binding = kind == "whatsapp_dm" ? LiteralSendBinding::whatsappDm("x", conversationId, onSent)
                                     : kind == "ig_dm"     ? LiteralSendBinding::igDm("x", conversationId, "fb-page-lindqvist",
                                                                                      "ig-lindqvist", recipientId, onSent)
                                                           : LiteralSendBinding::fbDm("x", conversationId, "fb-page-lindqvist",
                                                                                      recipientId, onSent);
        // Cleared after the sign-in and just before the send, since the count below takes in every
        // POST whatever its path.
        fx.service->clearJournal();
        QFETCH(int, status);
        QCOMPARE(failure(LiteralDispatcher::send(binding, text, std::nullopt)), status);
        // The callback is what puts a reply into a thread on screen, so no failure, before or
        // after the request, may call it.
        QVERIFY(!called);
        const auto posted = requests("POST", "/");
        QCOMPARE(posted.size(), status == -1 ? 0 : 1);
        // The slash inside the id must travel as %2F. "../fb-thread-olu" then stays one segment
        // that matches no thread, hence the 404; sent raw, the two dots would step up a level and
        // change the address.
        if (kind == "fb_dm" && conversationId.startsWith(".."))
            QCOMPARE(Json::string(posted.first(), "target"),
                     QStringLiteral("/social-messaging/conversations/..%2Ffb-thread-olu/reply"));
    }

    void unsupportedKind()
    {
        // The binding is valid at first and only its kind is replaced, so what fails is the
        // dispatcher's choice of route and not a missing field.
        LiteralSendBinding binding = LiteralSendBinding::whatsappDm("x", "t");
        binding.kind = QStringLiteral("sms");
        // It stays empty when nothing is thrown, so a dispatcher that silently ignored the kind
        // would fail the comparison below.
        QString message;
        try {
            wait(LiteralDispatcher::send(binding, QStringLiteral("hi"), std::nullopt));
        } catch (const std::logic_error& e) {
            message = QString::fromUtf8(e.what());
        }
        QCOMPARE(message, QStringLiteral("No literal-send route for kind=sms. Phase 2/3 channel — register a sender in "
                                         "LiteralDispatcher._table."));
    }

    // The thread page's own reply: the "You" bubble only once the service answered 2xx; a refused
    // reply adds nothing.
    void threadShowsTheReplyOnlyAfterSuccess()
    {
        // Declared before the view model and so destroyed after it, because the view model holds a
        // pointer to this session.
        FloatingComposerSession session;
        ConversationMessagesViewModel vm;
        vm.setSession(&session);
        vm.start(QStringLiteral("fb-thread-olu"), QStringLiteral("facebook"), QStringLiteral("fb-page-lindqvist"),
                 QStringLiteral("fb-user-olu"), QString(), QStringLiteral("Olu Bankole"));
        // Becoming active is the step that lends the reply route to the session; the binding read
        // below is there only after it.
        vm.setActive(true);
        wait(vm.source()->initialLoad());
        // Taken after the first load has finished. Read earlier, the count would take in loaded
        // messages as if they were replies.
        const int before = int(vm.source()->messages().size());
        const auto binding = session.capabilities()->literalBinding;
        QVERIFY(binding);

        // With "passThrough" the service really handles the reply, and with "held" its answer
        // waits for releaseHeld(). This opens a stretch in which the reply is posted but not yet
        // answered.
        fx.service->script(ordered_json{{"role", "api"},
                                        {"method", "POST"},
                                        {"path", "/social-messaging/conversations/:id/reply"},
                                        {"passThrough", true},
                                        {"held", true}});
        bool done = false;
        // The coroutine reaches its captures through the lambda object, so the lambda is a named
        // local that lives on while the send is suspended. A temporary called on the spot would be
        // gone before `done` is set.
        auto send = [&]() -> QCoro::Task<void> {
            auto task = LiteralDispatcher::send(*binding, QStringLiteral("Thanks, Olu"), std::nullopt);
            co_await std::move(task);
            done = true;
        };
        // The send is started and kept, not waited for: its answer comes only after releaseHeld()
        // below, so waiting here would not end.
        auto running = send();
        QTRY_COMPARE(int(requests("POST", "/social-messaging/conversations/fb-thread-olu/reply").size()), 1);
        // The answer must be held before the message count is read, or the check would not prove
        // that the bubble waits for it.
        QTRY_COMPARE(fx.service->heldCount(), 1);
        QCOMPARE(int(vm.source()->messages().size()), before);  // not before the answer
        QCOMPARE(fx.service->releaseHeld(), 1);
        QTRY_VERIFY(done);
        QCOMPARE(int(vm.source()->messages().size()), before + 1);
        // The source keeps its newest message last, and the bubble is labelled "You" instead of
        // with the page's name.
        QCOMPARE(vm.source()->messages().last().metadata.value("fromName").toString(), QStringLiteral("You"));

        fx.service->script("api", "POST", "/social-messaging/conversations/:id/reply", 502, ordered_json{{"status", "error"}});
        // The composer that sent it says "Failed to send" once, as the app shows it; the request adds
        // no toast of its own.
        QObject shown;
        // With a context set the client counts as having a window to show its failure toasts in.
        // Left null, the empty toast list below would prove nothing.
        DioClient::appContext = &shown;
        ToastQueue::instance().clearHistory();
        QCOMPARE(failure(LiteralDispatcher::send(*binding, QStringLiteral("Again"), std::nullopt)), 502);
        DioClient::appContext = nullptr;
        // Still one more than at the start: that is the first reply, and the refused one left no
        // bubble to take back.
        QCOMPARE(int(vm.source()->messages().size()), before + 1);
        QCOMPARE(SignedInService::toastTitles(), QStringList());
        vm.close();
    }

    // Acting for an account, the thread lends the composer its reply only to a member who may
    // manage the account's messaging; a member who may only view it reads the thread alone.
    void theReplyFollowsTheMessagingRight_data()
    {
        // "granted" is read only for a member; in the first row the user acts for the own account,
        // where no right is asked for.
        QTest::addColumn<bool>("member");
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<bool>("bound");
        QTest::newRow("own account") << false << QStringList{} << true;
        QTest::newRow("member who manages messaging")
            << true << QStringList{QStringLiteral("messaging_view"), QStringLiteral("messaging_management")} << true;
        // Viewing alone gives no reply route. This row keeps the reply tied to
        // messaging_management and not to being able to open the thread.
        QTest::newRow("member who views it") << true << QStringList{QStringLiteral("messaging_view")} << false;
    }
    void theReplyFollowsTheMessagingRight()
    {
        QFETCH(bool, member);
        QFETCH(QStringList, granted);
        QFETCH(bool, bound);
        // The returned guard must stay in a named variable: it switches back at the end of the
        // case, also when a comparison returns early, so the next row does not start as a member.
        const auto backToOwn = apptest::ownAccountAtEnd();
        if (member)
            apptest::actAsMemberHolding(granted);
        FloatingComposerSession session;
        ConversationMessagesViewModel vm;
        vm.setSession(&session);
        vm.start(QStringLiteral("wa-thread-priya"), QStringLiteral("whatsapp"), QString(), QString(), QString(),
                 QStringLiteral("Priya"));
        vm.setActive(true);
        // The page's own state and the session's must agree, since the page decides and the
        // composer reads the session. A difference would offer a reply with no route, or hide one
        // that exists.
        QCOMPARE(vm.bound(), bound);
        QCOMPARE(session.hasBinding(), bound);
        vm.close();
    }

    // The account list is the caller's, whatever user id the path names; "category" narrows it.
    void accountsOfTheCaller()
    {
        const auto social = wait(SMAccountService::getAccounts(QStringLiteral("SOCIAL")));
        const auto whatsapp = wait(SMAccountService::getAccounts(QStringLiteral("WHATSAPP")));
        // A lower bound, so more demo accounts can be added without touching this case; WhatsApp
        // must give exactly one.
        QVERIFY(social.size() >= 4);
        QCOMPARE(whatsapp.size(), 1);
        QCOMPARE(whatsapp.first().platform, QStringLiteral("WHATSAPP"));
        // It turns true only when the page is found with its name read and its state active, so a
        // missing page fails in the same way as a badly read one.
        bool snake = false;
        for (const auto& a : social)
            if (a.platformUserId == QLatin1String("fb-page-lindqvist"))
                snake = a.displayName == QLatin1String("Lindqvist for Council") && a.isActive();
        QVERIFY2(snake, "the snake_case page reads like the others");
        const auto sent = requests("GET", "/sm-accounts/");
        QCOMPARE(sent.size(), 2);
        // The id in the path comes from the session context, which is why init() signs in with the
        // session and not with a token alone.
        QCOMPARE(Json::string(sent.first(), "target"), QStringLiteral("/sm-accounts/usr-mendara-owner?category=SOCIAL"));

        // Another user's id in the path reads the caller's accounts still.
        const auto other = fx.service->request(MicroserviceHost::api, "GET", "/sm-accounts/usr-quorvel-owner?category=WHATSAPP",
                                               nullptr,
                                               {{"Authorization", "Bearer " + fx.ownerToken().toUtf8()}, {"X-Brand", "mendara"}});
        QCOMPARE(other.status, 200);
        // The path names usr-quorvel-owner, but the token is the signed-in owner's, and the
        // WhatsApp account in the answer is the owner's too. The request is built by hand because
        // the client takes no user id.
        QCOMPARE(Json::string(other.json["data"]["accounts"][0], "id"), QStringLiteral("sma-mow-whatsapp"));
        const auto anonymous = fx.service->request(MicroserviceHost::api, "GET", "/sm-accounts/usr-mendara-owner", nullptr,
                                                   {{"X-Brand", "mendara"}});
        // The path names the right user this time, but there is no token, and the id alone gives
        // no access.
        QCOMPARE(anonymous.status, 401);
    }

    // The social-media host: what each read gives, the moderation it keeps, and what it refuses.
    void socialHost()
    {
        const auto posts = wait(SMAccountService::getInstagramPosts(QStringLiteral("ig-lindqvist")));
        QCOMPARE(posts.size(), 5);
        // The service writes this number as a string, so the model has to accept both forms; one
        // that took numbers alone would miss the 98.
        QCOMPARE(posts.at(1).likeCount, 98);  // sent as text
        const auto fbPosts = wait(SMAccountService::getFacebookPosts(QStringLiteral("fb-page-lindqvist")));
        QCOMPARE(fbPosts.size(), 3);
        QCOMPARE(fbPosts.first().likeCount, 57);
        QCOMPARE(fbPosts.first().imageUrls, QStringList{"http://127.0.0.1:9999/demo-media/post-4.jpg"});
        // An absent count becomes 0 and fails against 96, where reading an empty optional directly
        // would be undefined.
        QCOMPARE(wait(SMAccountService::getInstagramProfile("ig-lindqvist")).mediaCount.value_or(0), 96);
        QCOMPARE(wait(SMAccountService::getFacebookProfile("fb-page-lindqvist")).profilePicture.value_or(""),
                 QStringLiteral("https://media.example/fb-page.jpg"));
        const auto fbComments = wait(SMAccountService::getFacebookComments("fb-page-lindqvist", "fb-post-1"));
        // The starting count for the moderation below, which adds one reply to this comment and
        // deletes another.
        QCOMPARE(fbComments.first().replies.size(), 2);

        wait(SMAccountService::hideInstagramComment("ig-lindqvist", "ig-c-2", true));
        wait(SMAccountService::replyToFacebookComment("fb-page-lindqvist", "fb-c-1", "Thanks, Olu"));
        wait(SMAccountService::deleteFacebookComment("fb-page-lindqvist", "fb-c-1-1"));
        const auto igComments = wait(SMAccountService::getInstagramComments("ig-lindqvist", "ig-media-1"));
        // The comments are fetched again after the hide, so the flag comes from what the service
        // kept and not from the earlier answer.
        QVERIFY(igComments.at(1).hidden);
        const auto replies = wait(SMAccountService::getFacebookComments("fb-page-lindqvist", "fb-post-1")).first().replies;
        // One reply deleted, one added.
        QCOMPARE(replies.size(), 2);
        QVERIFY(std::any_of(replies.begin(), replies.end(),
                            [](const auto& r) { return r.message.value_or("") == QStringLiteral("Thanks, Olu"); }));
        QVERIFY(std::none_of(replies.begin(), replies.end(), [](const auto& r) { return r.id == QStringLiteral("fb-c-1-1"); }));

        QCOMPARE(wait(SMAccountService::getInstagramPostInsights("ig-lindqvist", "ig-media-1")).value("reach").toInt(), 1830);
        fx.service->clearJournal();
        // The optional last argument is left out, and the target must then end at postId with no
        // empty key after it.
        wait(SMAccountService::getFacebookPostInsights("fb-page-lindqvist", "fb-post-1", std::nullopt));
        QCOMPARE(
            Json::string(requests("GET", "/facebook/get-post-insights").first(), "target"),
            QStringLiteral("/facebook/get-post-insights?userId=usr-mendara-owner&pageId=fb-page-lindqvist&postId=fb-post-1"));
        // The public reads name no held account: Facebook takes the page's address, Instagram the
        // bare user name.
        QCOMPARE(wait(SMAccountService::getPublicFacebookPosts("https://facebook.example/lindqvistforcouncil")).size(), 3);
        QCOMPARE(wait(SMAccountService::getPublicInstagramPosts("lindqvist.council")).size(), 5);

        // Refused: an account the caller does not hold, a blank reply, an unknown comment.
        QCOMPARE(failure(SMAccountService::getInstagramPosts("ig-someone-else")), 404);
        QCOMPARE(failure(SMAccountService::replyToInstagramComment("ig-lindqvist", "ig-c-1", "  ")), 400);
        QCOMPARE(failure(SMAccountService::hideFacebookComment("fb-page-lindqvist", "nope", true)), 404);
        // Another account's token does not reach these posts.
        const auto foreign = fx.service->request(
            MicroserviceHost::sm, "POST", "/instagram/media",
            ordered_json{{"userId", "usr-mendara-owner"}, {"accountId", "ig-lindqvist"}},
            {{"Authorization", "Bearer " + fx.service->issueToken("usr-mendara-leader2", "mendara").toUtf8()},
             {"X-Brand", "mendara"}});
        // The body claims the owner's user id and account, but the token belongs to another user.
        // The 404 shows that the account is looked up under the token's user.
        QCOMPARE(foreign.status, 404);
    }
};

// A class with Q_OBJECT declared in a .cpp file needs its .moc included after the class, or its
// slots would have no meta-object code to link with.
APP_TEST_CLASS(MessagingServicesTest)

#include "test_messaging_services.moc"
