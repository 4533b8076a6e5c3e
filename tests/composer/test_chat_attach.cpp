// The conversation view and the floating composer: the shown chat is attached while its view is
// on top and a host is on screen, the composer waits while the chat answers, and a document
// picked from the library joins the conversation and opens in the artifact panel.
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/chat_service.h"
#include "composer_thread.h"
#include "signed_in_service.h"
#include "state/app_scope.h"
#include "state/floating_composer_session.h"
#include "test_main.h"
#include "view_models/chat/chat_view_model.h"
#include "view_models/chat/conversation_files_model.h"
#include "widgets/chat/floating_composer_host_model.h"
#include "widgets/composer/input_bar_model.h"
#include "widgets/document_picker_sheet/document_picker_model.h"
#include "wait_for.h"

#include <QSignalSpy>
#include <memory>

using nlohmann::ordered_json;

// Runs the chat view model, composer host, input bar, document picker and files model against one
// service, which is started once for the class and signed in again before each test. A view hands
// its chat, conversation id and library request to a FloatingComposerSession; the host reads that
// session, and the input bar sends through the host. The two seeded conversations are shared by
// the tests, so a turn sent in one stays stored for those after it. Answers and list reads arrive
// through the event loop, which is why checks on them wait with QTRY macros, while checks on
// attaching and binding follow their call directly.
class ChatAttachTest : public QObject {
    Q_OBJECT
    SignedInService fx;

    void seedConversation(const QString& id)
    {
        ordered_json messages = ordered_json::array();
        // The doubled braces matter: a list of pairs that begin with a string becomes a JSON
        // object, while a single {"role", "user"} would become a two-element array. For conv-a
        // this yields one message with the id conv-a-0.
        messages.push_back({{"id", id.toStdString() + "-0"},
                            {"content", "Hello"},
                            {"metadata", {{"role", "user"}}},
                            {"createdAt", "2026-01-02T09:00:00Z"}});
        fx.service->insertRecord("conversations", {{"id", id.toStdString()}, {"title", "Seeded"}, {"messages", messages}},
                                 "mendara", "usr-mendara-owner");
    }

private slots:
    void initTestCase()
    {
        QString why;
        // A failed start returns here with its reason, so nothing is seeded, and QtTest then runs
        // none of the test functions.
        QVERIFY2(fx.start(&why), qPrintable(why));
        seedConversation(QStringLiteral("conv-a"));
        seedConversation(QStringLiteral("conv-b"));
    }
    void cleanupTestCase() { fx.stop(); }
    // QtTest calls this before every test function and again for each data row, so a row can't
    // inherit the sign-in state of the one before.
    void init() { fx.signIn(); }

    void attachFollowsTheShownChat()
    {
        // Declared before both views so that it outlives them: locals are destroyed in reverse
        // order, and the views are given its address.
        FloatingComposerSession session;
        // Held by pointer so that this view can be destroyed in the middle of the test, while the
        // second is still shown.
        auto first = std::make_unique<ChatViewModel>();
        first->setConversationId(QStringLiteral("conv-a"));
        first->setComposerSession(&session);
        first->start();
        QCOMPARE(session.chatService(), first->chat());
        QCOMPARE(session.conversationIdText(), QStringLiteral("conv-a"));
        QVERIFY(session.canPickFromLibrary());

        // Another conversation opens on top: it takes the composer; the covered one lets go.
        ChatViewModel second;
        second.setConversationId(QStringLiteral("conv-b"));
        second.setComposerSession(&session);
        second.start();
        // The late release is the case under test: second has already attached, so first must let
        // go without detaching a chat that is no longer its own. An unconditional detach would
        // leave chatService() null on the next line.
        first->setComposerSession(nullptr);
        QCOMPARE(session.chatService(), second.chat());
        // The covered view leaving never takes the composer from the one shown.
        first.reset();
        QCOMPARE(session.chatService(), second.chat());
        QCOMPARE(session.conversationIdText(), QStringLiteral("conv-b"));

        // Here the release comes from the view that holds the composer, so the session does empty,
        // and the library offer goes with it.
        second.setComposerSession(nullptr);
        QCOMPARE(session.chatService(), nullptr);
        QVERIFY(!session.canPickFromLibrary());
    }

    // A new chat has nothing to bind a library document to until its first answer names it.
    void newChatOffersTheLibraryOnceItHasAnId()
    {
        FloatingComposerSession session;
        ChatViewModel view;
        // No conversation id is set on this view, so the session gets a chat with an empty
        // optional as its id.
        view.setComposerSession(&session);
        view.start();
        QCOMPARE(session.chatService(), view.chat());
        QVERIFY(!session.conversationId());
        QVERIFY(!session.canPickFromLibrary());
        QVERIFY(apptest::waitForOrThrow(view.chat()->sendMessage(QStringLiteral("Plan my week"))));
        // The send being accepted isn't the end of the turn. The id and the library offer are
        // checked once neither sending nor streaming is left.
        QTRY_VERIFY_WITH_TIMEOUT(!view.chat()->isSending() && !view.chat()->isStreaming(), 15000);
        QVERIFY(view.chat()->conversationId());
        QCOMPARE(session.conversationId(), view.chat()->conversationId());
        QVERIFY(session.canPickFromLibrary());
        QSignalSpy asked(&view, &ChatViewModel::pickFromLibraryRequested);
        // The session opens no picker itself: the request comes back out as the view's signal,
        // within this call, so the spy needs no wait.
        session.pickFromLibrary();
        QCOMPARE(asked.size(), 1);
    }

    void theViewGivesUpItsInputOnlyToAComposerOnScreen_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("attached");
        // The empty path tells the test to create no host at all, which differs from a host on a
        // route without a composer.
        QTest::newRow("no host") << QString() << false;
        QTest::newRow("conversation") << "/conversation/conv-a" << true;
        // A host exists here, but its route doesn't offer the composer, so the view has to keep
        // its own input or the user would have none.
        QTest::newRow("composer never shown") << "/settings/accounts" << false;
    }
    void theViewGivesUpItsInputOnlyToAComposerOnScreen()
    {
        QFETCH(QString, path);
        QFETCH(bool, attached);
        FloatingComposerSession session;
        ChatViewModel view;
        view.setConversationId(QStringLiteral("conv-a"));
        view.setComposerSession(&session);
        view.start();
        std::unique_ptr<FloatingComposerHostModel> host;
        if (!path.isEmpty()) {
            host = std::make_unique<FloatingComposerHostModel>();
            host->setSession(&session);
            host->setPath(path);
        }
        QCOMPARE(view.composerAttached(), attached);
        // Losing the host must give the view its input back even though the session is still set.
        // In the row without a host this resets an empty pointer and changes nothing.
        host.reset();
        QVERIFY(!view.composerAttached());
    }

    // The chat takes no turn while it answers one: a message sent then stays in the composer
    // instead of being cleared without ever going out.
    void composerWaitsWhileTheChatAnswers()
    {
        apptest::BoundComposer composer;
        // Bound by reference, so these names are the composer's own session and host and not
        // copies.
        auto& [session, host] = composer;
        host.setPath(QStringLiteral("/conversation/conv-a"));
        ChatViewModel view;
        view.setConversationId(QStringLiteral("conv-a"));
        view.setComposerSession(&session);
        view.start();
        // The stored messages must be in before they are counted, or the later comparisons would
        // start from too low a number.
        QTRY_VERIFY(!view.chat()->isLoading());
        const int before = int(view.chat()->messages().size());
        InputBarModel bar;
        bar.setTarget(&host);
        // The bar learns of the chat's state through this connection. With the bar as context
        // object, the connection ends when the bar is destroyed.
        QObject::connect(&host, &FloatingComposerHostModel::busyChanged, &bar, [&] { bar.setBusy(host.busy()); });
        bar.setText(QStringLiteral("What is next?"));
        QVERIFY(bar.submit());
        QTRY_COMPARE(bar.text(), QString());  // once the turn went out
        QTRY_VERIFY(view.chat()->isSending() || view.chat()->isStreaming());
        QVERIFY(host.busy());
        // Both places are filled because two paths are tried: the bar's own refusal, then a send
        // handed straight to the host, which must answer kept and leave the session's draft alone.
        session.setDraft(QStringLiteral("and then?"));
        bar.setText(QStringLiteral("and then?"));
        QVERIFY(!bar.submit());
        QCOMPARE(host.handleComposerSend(QStringLiteral("and then?"), std::nullopt), SendOutcome::kept);
        QCOMPARE(session.draft(), QStringLiteral("and then?"));
        QTRY_VERIFY_WITH_TIMEOUT(!view.chat()->isSending() && !view.chat()->isStreaming(), 15000);
        QVERIFY(!host.busy());
        // One turn adds the user's message and the answer: from the single seeded message, 1
        // becomes 3. A refused text that had slipped through would make it more.
        QCOMPARE(int(view.chat()->messages().size()), before + 2);
        QCOMPARE(bar.text(), QStringLiteral("and then?"));
        QVERIFY(bar.submit());  // now it goes out
        QTRY_COMPARE(int(view.chat()->messages().size()), before + 4);
        // Lets the second answer finish before the view and its chat are destroyed.
        QTRY_VERIFY_WITH_TIMEOUT(!view.chat()->isSending() && !view.chat()->isStreaming(), 15000);
    }

    // The library as the picker lists it: the seeded Markdown, CSV, Excel and text documents, not the PDF.
    void pickerListsTheLibrarysSupportedDocuments()
    {
        DocumentPickerModel picker;
        picker.load();
        QTRY_VERIFY(!picker.loading());
        QCOMPARE(picker.error(), QString());
        QStringList kinds;
        for (const auto& e : picker.visible())
            kinds << e.document.fileName + QLatin1Char('=') + e.kind;
        // Sorted so that the comparison doesn't depend on the order in which the picker lists
        // documents. The text file counts as markdown, so the kind isn't simply the file
        // extension.
        kinds.sort();
        QCOMPARE(kinds, (QStringList{QStringLiteral("Budget 2026.xlsx=xlsx"), QStringLiteral("Meeting notes.txt=markdown"),
                                     QStringLiteral("Q3 campaign plan.md=markdown"), QStringLiteral("Volunteers.csv=csv")}));
        bool asked = false;
        for (const auto& e : fx.service->journal())
            if (e.value("path", "") == "/documents/available") {
                asked = true;
                QCOMPARE(e["query"].value("formats", ""), std::string("documents,data"));
                QCOMPARE(e["query"].value("limit", ""), std::string("100"));
            }
        // Without this flag the loop would pass when no such request had been made at all.
        QVERIFY(asked);
    }

    // A read that fails says so where the list would be ("Could not load documents." over the
    // picker's error, "Couldn't load this conversation's files."), never as an empty library or a
    // conversation without files.
    void failedListReadsAreTold_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("the library") << "/documents/available";
        QTest::newRow("the conversation's files") << "/conversations/:id/artifacts";
    }
    void failedListReadsAreTold()
    {
        QFETCH(QString, path);
        // The path is the service's route pattern, so ":id" stands for whichever conversation is
        // asked for.
        fx.service->script(QStringLiteral("api"), QStringLiteral("GET"), path, 500, ordered_json{{"message", "down"}});
        if (path == u"/documents/available") {
            DocumentPickerModel picker;
            picker.load();
            QTRY_VERIFY(!picker.loading());
            QVERIFY(!picker.error().isEmpty());
            QVERIFY(picker.visible().isEmpty());
        } else {
            ConversationFilesModel files;
            files.setConversationId(QStringLiteral("conv-a"));
            QTRY_VERIFY(!files.loading());
            // A count of 0 alone would look like a conversation without files; failed() is what
            // tells the two apart.
            QVERIFY(files.failed());
            QCOMPARE(files.count(), 0);
        }
        // The service is shared by the class, so the scripted 500 is removed before another row or
        // test reads these lists.
        fx.service->clearScripts();
    }

    void pickedDocumentJoinsTheConversation_data()
    {
        QTest::addColumn<QString>("documentId");
        QTest::addColumn<QString>("url");  // "service" for the document's own address
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("failed");
        QTest::newRow("opens from its address") << "doc-plan-mendara"
                                                << "service" << true << false;
        QTest::newRow("no address: bound only") << "doc-budget-mendara"
                                                << "" << false << false;
        // The address is given but its content can't be fetched: the document is still bound,
        // nothing opens, and the panel shows itself to report it.
        QTest::newRow("address gone: the panel says so") << "doc-gone"
                                                         << "/documents/doc-gone/content" << false << true;
    }
    void pickedDocumentJoinsTheConversation()
    {
        QFETCH(QString, documentId);
        QFETCH(QString, url);
        QFETCH(bool, opened);
        QFETCH(bool, failed);
        // A new generation gives each row a scope without the bindings of the row before, which
        // the count of 1 below relies on. The panel is fetched after the renewal so that it
        // belongs to the current scope.
        AppScope::instance().renew(AppScope::instance().generation() + 1);
        ArtifactPanelController* panel = AppScope::instance().artifactPanel();
        ChatViewModel view;
        view.setConversationId(QStringLiteral("conv-a"));
        view.start();
        QString address = url;
        if (url == QLatin1String("service"))
            address = fx.service->baseUrl(MicroserviceHost::api) + QStringLiteral("/documents/") + documentId +
                      QStringLiteral("/content");
        else if (!url.isEmpty())
            address = fx.service->baseUrl(MicroserviceHost::api) + url;
        QVariantMap artifact{{QStringLiteral("artifactId"), documentId},
                             {QStringLiteral("kind"), QStringLiteral("markdown")},
                             {QStringLiteral("fileName"), QStringLiteral("Q3 campaign plan.md")},
                             {QStringLiteral("role"), QStringLiteral("REFERENCED")}};
        // Without an address the key is left out altogether instead of being sent as an empty
        // string.
        if (!address.isEmpty())
            artifact.insert(QStringLiteral("downloadUrl"), address);
        view.documentPicked(artifact);
        // Binding happens within documentPicked, so it is checked without waiting; the content is
        // what loads later.
        const auto bound = panel->boundFor(QStringLiteral("conv-a"));
        QCOMPARE(bound.size(), 1);
        QCOMPARE(bound.first().artifactId, documentId);
        QVERIFY(bound.first().role == BoundArtifactRole::referenced);
        QTRY_VERIFY(!panel->isLoading());
        QCOMPARE(panel->hasOpenArtifact(), opened);
        // Shown and open are separate: the budget row gives false for both, while the row whose
        // address is gone gives a shown panel with no open artifact.
        QCOMPARE(panel->isShown(), opened || failed);
        if (opened)
            QCOMPARE(panel->title(), QStringLiteral("Q3 campaign plan.md"));
        // Picking it again binds it once.
        view.documentPicked(artifact);
        QCOMPARE(panel->boundFor(QStringLiteral("conv-a")).size(), 1);
        // The second pick may load again, so the test waits before its view is destroyed.
        QTRY_VERIFY(!panel->isLoading());
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output must be included after it; without that
// its meta-object would have no definition to link.
APP_TEST_CLASS(ChatAttachTest)
#include "test_chat_attach.moc"
