// The contact form: its rules as tables, the lead against the local service, and the signed-out
// contact page driven as a user would.
#include "main/root_window.h"
#include "core/app_router.h"
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "pages/auth/auth_state.h"
#include "pages/contact/contact_form_view_model.h"
#include "pages/contact/contact_page_exit.h"
#include "services/auth_service.h"
#include "services/dio_client.h"
#include "services/external_link_opener.h"
#include "services/lead_service.h"
#include "recorded_feedback.h"
#include "state/app_scope.h"
#include "test_env.h"
#include "theme/app_theme.h"
#include "root_window_shown.h"
#include "test_main.h"
#include "visual_tree.h"
#include "wait_for.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrlQuery>

namespace {
// Records the toasts and navigations instead of showing them.
class RecordingOpener final : public ExternalLinkOpener {
public:
    // The answer open() gives. The address is recorded either way, so the link of a refused
    // attempt can be checked too.
    bool canOpen = true;
    QList<QUrl> opened;
    bool open(const QUrl& url) override
    {
        opened << url;
        return canOpen;
    }
};

// Builds the exception the form gets from the HTTP client. Status 0 means that no answer arrived:
// the exception then carries no response and the body argument is dropped, as in the time-out
// rows.
DioException failure(DioExceptionType type, int status = 0, const QByteArray& body = {})
{
    if (!status)
        return DioException(type, QStringLiteral("failed"));
    DioResponse r;
    r.statusCode = status;
    r.body = body;
    return DioException(type, QStringLiteral("failed"), r);
}

// The exact texts failureMessage() must give. The rule table and the tests against the service
// share them, so new wording in the view model has to be repeated here.
const QString kOffline = QStringLiteral("You appear to be offline. Check your connection and try again.");
const QString kTooMany = QStringLiteral("Too many submissions from this network. Please try again in a few minutes.");
const QString kTrouble = QStringLiteral("Our service is having trouble \u2014 please try again shortly.");
const QString kCheck = QStringLiteral("Please check your details and try again.");
const QString kFailed = QStringLiteral("Failed to send. Please try again.");
}  // namespace

// Checks the form's rules without a window or the local service. Most are static functions fed
// from a _data table; the view models built here are never submitted.
class ContactRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The rows pin this rule: after trimming, one @ with something before it, no blank inside, and
    // a dot after the @ that has text behind it. "ann@example." fails because nothing follows its
    // dot.
    void likelyEmail_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("address");
        QTest::newRow("plain") << "ann@example.com" << true;
        QTest::newRow("spaces around") << "  ann@example.com \t" << true;
        QTest::newRow("sub-domain and plus") << "ann+x@mail.example.co" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << "   " << false;
        QTest::newRow("no dot after @") << "ann@example" << false;
        QTest::newRow("space before @") << "ann @example.com" << false;
        QTest::newRow("two @") << "ann@x@example.com" << false;
        QTest::newRow("no local part") << "@example.com" << false;
        QTest::newRow("dot at the end only") << "ann@example." << false;
    }
    void likelyEmail()
    {
        QFETCH(QString, text);
        QFETCH(bool, address);
        QCOMPARE(ContactFormViewModel::_isLikelyEmail(text), address);
    }

    // What leaving the form would lose: something typed that is more than blanks, against what
    // the form was filled with (nothing, signed out).
    void unsavedChanges_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unsaved");
        // An empty field name means that no property is set, so this row looks at the view model
        // just as it was built.
        QTest::newRow("nothing typed") << ""
                                       << "" << false;
        QTest::newRow("blank message") << "message"
                                       << " \n " << false;
        QTest::newRow("a message") << "message"
                                   << "Call me" << true;
        QTest::newRow("an e-mail") << "email"
                                   << "ann@example.com" << true;
        QTest::newRow("a name") << "name"
                                << "Ann" << true;
        QTest::newRow("a phone") << "phone"
                                 << "+44 1" << true;
    }
    void unsavedChanges()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        ContactFormViewModel vm;
        // A form that started out as changed would let the rows expecting true pass without their
        // text having any effect.
        QVERIFY(!vm.hasUnsavedChanges());
        // setProperty() returns false for a name that is not a declared property, so a renamed
        // field fails here instead of counting as unchanged.
        if (!field.isEmpty())
            QVERIFY(vm.setProperty(field.toLatin1().constData(), text));
        QTEST(vm.hasUnsavedChanges(), "unsaved");
    }

    void body_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("payload");
        // The typed name wins over the stored one: "Ann" is sent and "Stored" is not.
        QTest::newRow("all fields, trimmed, in order")
            << " ann@example.com "
            << " Hello \n"
            << " Ann "
            << " +44 1 "
            << "Stored"
            << R"({"email":"ann@example.com","name":"Ann","phone":"+44 1","message":"Hello"})";
        QTest::newRow("empty name takes the stored one") << "ann@example.com"
                                                         << ""
                                                         << ""
                                                         << ""
                                                         << " Avery L "
                                                         << R"({"email":"ann@example.com","name":"Avery L"})";
        // A field that is blank after trimming is left out, not sent as an empty string. Here the
        // typed name falls back to the stored one, which trims to nothing as well, so no name key
        // appears.
        QTest::newRow("blank stored name leaves name out") << "ann@example.com"
                                                           << ""
                                                           << "  "
                                                           << ""
                                                           << "   "
                                                           << R"({"email":"ann@example.com"})";
        QTest::newRow("signed out, only e-mail") << "ann@example.com"
                                                 << "  "
                                                 << ""
                                                 << " "
                                                 << ""
                                                 << R"({"email":"ann@example.com"})";
    }
    void body()
    {
        QFETCH(QString, email);
        QFETCH(QString, message);
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, storedName);
        QFETCH(QString, payload);
        const ordered_json b = LeadService::contactBody(email, message, name, phone, storedName);
        // The comparison is on text, and ordered_json keeps the order of insertion, so the order
        // of the keys counts too: email, name, phone, message, although the arguments come as
        // email, message, name, phone.
        QCOMPARE(QString::fromStdString(b.dump()),
                 QStringLiteral(R"({"kind":"CONTACT","payload":)") + payload + QLatin1Char('}'));
    }

    void failureMessages_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // The table carries the enum as an int, which a QTest column holds without further
        // declaration; failureMessages() casts it back.
        const int bad = int(DioExceptionType::badResponse);
        QTest::newRow("422 with a text message")
            << bad << 422 << QByteArray(R"({"message":"Email is blocked"})") << "Email is blocked";
        // Once unescaped, the server's text is "message" is too long, with the JSON key in quotes.
        // The form must swap the key for words a user knows and add what to do about it.
        QTest::newRow("422 naming a field by its key")
            << bad << 422 << QByteArray("{\"message\":\"\\\"message\\\" is too long\"}")
            << "Your message is too long. Please shorten it and try again.";
        QTest::newRow("422 naming the phone by its key")
            << bad << 422 << QByteArray("{\"message\":\"\\\"phone\\\" is too long\"}")
            << "Your phone number is too long. Please shorten it and try again.";
        // Without usable text in the answer the general request to check the details takes over.
        // An object as the message, an array as the body and an empty body must each end there
        // rather than throw.
        QTest::newRow("422, message not text") << bad << 422 << QByteArray(R"({"message":{"x":1}})") << kCheck;
        QTest::newRow("422, body not an object") << bad << 422 << QByteArray(R"(["Email is blocked"])") << kCheck;
        QTest::newRow("400, no body") << bad << 400 << QByteArray() << kCheck;
        // For 429 and the 5xx rows the server's own text is not shown: "slow down" and "boom" give
        // way to fixed sentences, while the 422 text "Email is blocked" gets through.
        QTest::newRow("429 ignores the server's text") << bad << 429 << QByteArray(R"({"message":"slow down"})") << kTooMany;
        QTest::newRow("500") << bad << 500 << QByteArray(R"({"message":"boom"})") << kTrouble;
        QTest::newRow("503") << bad << 503 << QByteArray() << kTrouble;
        // No answer arrived in these rows, so status 0 makes failure() leave the response out. The
        // three time-outs read as being offline, just like a connection error; a cancelled request
        // does not.
        QTest::newRow("connection error") << int(DioExceptionType::connectionError) << 0 << QByteArray() << kOffline;
        QTest::newRow("connect time-out") << int(DioExceptionType::connectionTimeout) << 0 << QByteArray() << kOffline;
        QTest::newRow("send time-out") << int(DioExceptionType::sendTimeout) << 0 << QByteArray() << kOffline;
        QTest::newRow("receive time-out") << int(DioExceptionType::receiveTimeout) << 0 << QByteArray() << kOffline;
        QTest::newRow("cancelled") << int(DioExceptionType::cancel) << 0 << QByteArray() << kFailed;
        // A badResponse need not be an error status: 302 is neither 4xx nor 5xx and gets the
        // general text.
        QTest::newRow("status below 400") << bad << 302 << QByteArray() << kFailed;
    }
    void failureMessages()
    {
        QFETCH(int, type);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QCOMPARE(ContactFormViewModel::failureMessage(failure(DioExceptionType(type), status, body)), message);
    }
    void unexpectedFailureSaysFailedToSend()
    {
        // An exception that does not come from the HTTP client gets the general text too, and its
        // own "odd" must not show.
        QCOMPARE(ContactFormViewModel::failureMessage(std::runtime_error("odd")), kFailed);
    }

    void whatsAppText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        // The parts are trimmed, blank ones are dropped with their label, and the rest are joined
        // by an empty line. A name of " " thus leaves no "From:" behind, and a missing message
        // leaves no line breaks at the end.
        QTest::newRow("message only") << " "
                                      << "ann@example.com"
                                      << " Hi there "
                                      << "Email: ann@example.com\n\nHi there";
        QTest::newRow("all three") << "Ann"
                                   << "ann@example.com"
                                   << "Hi"
                                   << "From: Ann\n\nEmail: ann@example.com\n\nHi";
        QTest::newRow("no message") << "Ann"
                                    << " ann@example.com "
                                    << ""
                                    << "From: Ann\n\nEmail: ann@example.com";
    }
    void whatsAppText()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(ContactFormViewModel::whatsAppText(name, email, message), text);
    }

    // The text survives the link intact: line breaks, "&", "+", "#" and non-Latin letters included.
    void whatsAppLinkCarriesTheTextToTheSupportNumber()
    {
        // These characters would damage a query if left raw: "&" ends the value, "#" starts the
        // fragment, "+" may be read as a space and "%" starts an escape.
        const QString text = QStringLiteral("Email: a+b@x.io\n\nQ&A #1 \u2014 caf\u00e9? (50%)");
        const QUrl link = ContactFormViewModel::whatsAppLink(text);
        QCOMPARE(link.scheme(), QStringLiteral("https"));
        QCOMPARE(link.path(), QLatin1Char('/') + BrandConfig::supportWhatsAppNumber());
        QCOMPARE(QUrlQuery(link).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), text);
        // The decoded value alone does not show how the link is written. Encoded, each line break
        // is %0A, "&" is %26, "#" is %23 and the percent sign is %25, while the parentheses may
        // stay as they are.
        const QString encoded = link.toString(QUrl::FullyEncoded);
        QVERIFY2(encoded.contains(QStringLiteral("%0A%0A")) && encoded.contains(QStringLiteral("Q%26A%20%231")) &&
                     encoded.contains(QStringLiteral("(50%25)")),
                 qPrintable(encoded));
    }

    void whatsAppGoesThroughTheOpener_data()
    {
        QTest::addColumn<bool>("canOpen");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("opened") << true << QStringList{};
        // A toast is due only when open() answers false; a link that opened needs no message.
        QTest::newRow("nothing opens it") << false << QStringList{QStringLiteral("Could not open WhatsApp")};
    }
    void whatsAppGoesThroughTheOpener()
    {
        QFETCH(bool, canOpen);
        QFETCH(QStringList, toasts);
        apptest::RecordedFeedback feedback;
        RecordingOpener opener;
        opener.canOpen = canOpen;
        UserFeedback::install(&feedback);
        ExternalLinkOpener::install(&opener);
        ContactFormViewModel vm;
        vm.setEmail(QStringLiteral("ann@example.com"));
        // The phone number is filled in but must stay out of the text, which is expected to hold
        // the address and the message alone.
        vm.setPhone(QStringLiteral("+44 1"));
        vm.setMessage(QStringLiteral("Hello"));
        vm.sendViaWhatsApp();
        // Both recorders are locals installed by address, so they are taken out before the first
        // check: a failing QCOMPARE returns at once and would leave the installed pointers
        // dangling.
        UserFeedback::install(nullptr);
        ExternalLinkOpener::install(nullptr);
        QCOMPARE(opener.opened.size(), 1);
        QCOMPARE(QUrlQuery(opener.opened.constFirst()).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
                 QStringLiteral("Email: ann@example.com\n\nHello"));
        QCOMPARE(feedback.toasts, toasts);
    }
};

// Sends leads to a local service, first through LeadService and the view model, then through the
// window with mouse and keys. The service runs for the whole class and is emptied before each
// test; the environment is rebuilt for every test, the window only for those that call openPage().
class ContactServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<RootWindow> app;  // the app's window, the root view in it
    // A QPointer turns null by itself when the router is deleted. In a test that opened no page it
    // is null already, and the delete in cleanup() then does nothing.
    QPointer<AppRouter> router;
    // Not owned here: openPage() has it filled in, and cleanup() clears it as soon as app is gone.
    QQuickWindow* window = nullptr;
    apptest::RecordedFeedback feedback;

    // The leads stored under the brand name the service was started with, which is also the value
    // the raw requests send in X-Brand.
    nlohmann::ordered_json leads() { return service->records(QStringLiteral("leads"), QStringLiteral("mendara")); }
    QQuickItem* find(const QString& name) { return apptest::findVisibleItem(window, name); }
    // The result of the wait is ignored because the lookup after it decides: it finds an item that
    // turned up at the last moment, and gives false if ten seconds brought none.
    bool waitFor(const QString& name)
    {
        QTest::qWaitFor([&] { return find(name) != nullptr; }, 10000);
        return find(name);
    }
    // Types into the inner "editor" item of the named field. The field is not cleared first, so a
    // second call adds to the text, and an empty text merely moves the focus. Characters pass
    // through toLatin1(), so Cyrillic cannot be typed this way and has to be set through the text
    // property.
    void type(const QString& field, const QString& text)
    {
        QQuickItem* item = find(field);
        QVERIFY2(item, qPrintable(field));
        QQuickItem* editor = item->findChild<QQuickItem*>(QStringLiteral("editor"));
        QVERIFY(editor);
        editor->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }
    // Clicks the middle of the item in window coordinates. Whatever lies on top at that point
    // takes the click, as it would for a user.
    void click(const QString& name)
    {
        QQuickItem* item = find(name);
        QVERIFY2(item, qPrintable(name));
        QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    void openPage()
    {
        showRootWindow(this, router, app, window);
        // A failed check inside a helper returns from the helper alone, so the failure is asked
        // for here before window and router are used.
        if (QTest::currentTestFailed())
            return;
        // click() does not scroll, so the window's size decides which controls it can reach.
        window->resize(1280, 1400);
        router->go(QStringLiteral("/contact"));
        // click() works out its point once, so the page has to have come to rest before a test
        // goes on.
        QVERIFY(apptest::waitForSettledItem(window, QStringLiteral("contactSubmitButton")));
    }

private slots:
    void initTestCase()
    {
        APP_START_LOCAL_SERVICE(service, "mendara");
        // The client is a process-wide singleton which another test class may have initialised
        // already.
        if (!DioClient::instance().isInitialized())
            apptest::waitForOrThrow(DioClient::instance().init());
        // The recorder is a member of this class, so one installation serves all its tests; init()
        // empties the list between them.
        UserFeedback::install(&feedback);
    }
    void cleanupTestCase()
    {
        UserFeedback::install(nullptr);
        service.reset();
    }
    void init()
    {
        env = std::make_unique<TestEnv>();
        // Tests count leads and requests from zero, and an answer scripted by one test must not
        // reach the next, which may expect its lead to be accepted.
        service->reset();
        feedback.toasts.clear();
    }
    void cleanup()
    {
        // The window goes before the router that its pages navigate with, and the sign-out follows
        // when no page is left to react to it.
        app.reset();
        window = nullptr;
        delete router;
        // Signing out takes time, so it is waited for; otherwise its end could fall into the next
        // test.
        if (AuthService::instance().hasUser())
            apptest::waitForOrThrow(AuthService::instance().signOut(QStringLiteral("test")));
        // Done after every test, including those that signed nobody in, so that the next one
        // begins signed out.
        authState().setAuthenticated(false);
        env.reset();
    }

    void leadIsStoredAsSent()
    {
        // The arguments are email, message, name and phone. The name is empty and nobody is signed
        // in, so there is no stored name to fall back on and the lead must have no name key.
        apptest::waitForOrThrow(LeadService::instance().submitContact(QStringLiteral(" ann@example.com "), QStringLiteral("Hi"),
                                                                      QString(), QStringLiteral(" +44 1 ")));
        const auto stored = leads();
        QCOMPARE(int(stored.size()), 1);
        QCOMPARE(stored[0].value("email", ""), std::string("ann@example.com"));
        QCOMPARE(stored[0].value("phone", ""), std::string("+44 1"));
        QCOMPARE(stored[0].value("message", ""), std::string("Hi"));
        QVERIFY(!stored[0].contains("name"));
        // The last journal entry shows the request as the service received it, so trimming and key
        // order are checked on the way out and not just in what was stored. The journal stays in a
        // local because request refers into it.
        const auto journal = service->journal();
        const auto& request = journal[journal.size() - 1];
        QCOMPARE(request.value("target", ""), std::string("/lead/submit"));
        QCOMPARE(request["body"].dump(),
                 std::string(R"({"kind":"CONTACT","payload":{"email":"ann@example.com","phone":"+44 1","message":"Hi"}})"));
        QCOMPARE(request["headers"].value("Content-Type", ""), std::string("application/json"));
    }

    void signedInEmptyNameSendsTheStoredName()
    {
        const auto user = apptest::waitForOrThrow(
            AuthService::instance().signInWithEmail(QStringLiteral("demo@mendara.example"), QStringLiteral("Nerio-Demo-2026")));
        QVERIFY(user.has_value());
        ContactFormViewModel vm;  // filled from the signed-in user
        QCOMPARE(vm.email(), QStringLiteral("demo@mendara.example"));
        QCOMPARE(vm.name(), QStringLiteral("Avery Lindqvist"));
        // Emptying the field does not withhold the name: the body falls back to the stored one.
        vm.setName(QString());
        apptest::waitForOrThrow(vm._handleSubmit());
        // _handleSubmit() reports a failure through errorMessage() and does not throw, so a wait
        // that ends well proves nothing until this text is found empty.
        QCOMPARE(vm.errorMessage(), QString());
        const auto stored = leads();
        QCOMPARE(int(stored.size()), 1);
        QCOMPARE(stored[0].value("name", ""), std::string("Avery Lindqvist"));
    }

    // The service checks the body as the real backend does; the form shows what it answers.
    void serviceRefusalsReachTheErrorBox_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // A quoted key alone does not bring on the rewording: "kind" is required comes through as
        // sent, unlike "phone" is too long in failureMessages_data().
        QTest::newRow("no kind") << QByteArray(R"({"payload":{"email":"a@b.co"}})") << 400 << "\"kind\" is required";
        QTest::newRow("other kind") << QByteArray(R"({"kind":"SALES","payload":{"email":"a@b.co"}})") << 422
                                    << "Unsupported lead kind";
        QTest::newRow("e-mail not text") << QByteArray(R"({"kind":"CONTACT","payload":{"email":5}})") << 400
                                         << "\"email\" is required";
        QTest::newRow("payload not an object")
            << QByteArray(R"({"kind":"CONTACT","payload":"a@b.co"})") << 400 << "\"payload\" must be an object";
        QTest::newRow("name not text") << QByteArray(R"({"kind":"CONTACT","payload":{"email":"a@b.co","name":[1]}})") << 400
                                       << "\"name\" must be text";
        QTest::newRow("not JSON") << QByteArray("kind=CONTACT") << 400 << "The request body is not valid JSON";
    }
    void serviceRefusalsReachTheErrorBox()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, message);
        // contactBody() builds none of these bodies, so they are posted raw. The real answer then
        // goes through failure() into failureMessage(), which ties the service's wording to what
        // the form shows.
        const auto reply = service->rawRequest(MicroserviceHost::api, "POST", QStringLiteral("/lead/submit"), body,
                                               {{"Content-Type", "application/json"}, {"X-Brand", "mendara"}});
        QCOMPARE(reply.status, status);
        QCOMPARE(QString::fromStdString(reply.json.value("message", std::string())), message);
        // 4xx answers reach the error box with their own text.
        QCOMPARE(ContactFormViewModel::failureMessage(failure(DioExceptionType::badResponse, status, reply.body)), message);
        QCOMPARE(int(leads().size()), 0);
    }

    // A message is held to 5,000 characters, not bytes: Cyrillic takes two bytes a letter.
    void messageLimitCountsCharacters_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("refusal");
        const QString tooLong = QStringLiteral("Your message can be up to 5,000 characters");
        // 2,600 of these letters take 5,200 bytes, so a limit in bytes would refuse this row
        // already. 5,000 is the last accepted length and 5,001 the first refused, in either
        // alphabet.
        QTest::newRow("2,600 Cyrillic characters") << QString(2600, QChar(0x0449)) << 201 << QString();
        QTest::newRow("5,000 Cyrillic characters") << QString(5000, QChar(0x0449)) << 201 << QString();
        QTest::newRow("5,000 letters") << QString(5000, QLatin1Char('a')) << 201 << QString();
        QTest::newRow("5,001 Cyrillic characters") << QString(5001, QChar(0x0449)) << 422 << tooLong;
        QTest::newRow("5,001 letters") << QString(5001, QLatin1Char('a')) << 422 << tooLong;
    }
    void messageLimitCountsCharacters()
    {
        QFETCH(QString, message);
        QFETCH(int, status);
        QFETCH(QString, refusal);
        // toStdString() gives UTF-8, so 5,000 Cyrillic letters leave as 10,000 bytes of message
        // text.
        const nlohmann::ordered_json body{{"kind", "CONTACT"},
                                          {"payload", {{"email", "ann@example.com"}, {"message", message.toStdString()}}}};
        const auto reply = service->rawRequest(MicroserviceHost::api, "POST", QStringLiteral("/lead/submit"),
                                               QByteArray::fromStdString(body.dump()),
                                               {{"Content-Type", "application/json"}, {"X-Brand", "mendara"}});
        QCOMPARE(reply.status, status);
        // 201 is the one accepting status in the table, so the expected number of leads follows
        // from it, and the refusal text is checked for the other rows alone.
        QCOMPARE(int(leads().size()), status == 201 ? 1 : 0);
        if (status == 201)
            return;
        QCOMPARE(QString::fromStdString(reply.json.value("message", std::string())), refusal);
        QCOMPARE(ContactFormViewModel::failureMessage(failure(DioExceptionType::badResponse, status, reply.body)), refusal);
    }

    void failedSubmissionKeepsTheTexts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Every row is answered with the same scripted body. Its text may show for 422 only; 429
        // and 500 must give their fixed sentences instead.
        QTest::newRow("429") << 429 << kTooMany;
        QTest::newRow("500") << 500 << kTrouble;
        QTest::newRow("422 from the service") << 422 << QStringLiteral("Email domain not accepted");
    }
    void failedSubmissionKeepsTheTexts()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/lead/submit"), status,
                        nlohmann::ordered_json{{"message", "Email domain not accepted"}});
        ContactFormViewModel vm;
        vm.setEmail(QStringLiteral("ann@example.com"));
        vm.setMessage(QStringLiteral("Hello"));
        // A spy counts only what is emitted after it was made, so it comes before the submission.
        // A failure must not announce itself as a lead that was sent.
        QSignalSpy left(&vm, &ContactFormViewModel::submitted);
        apptest::waitForOrThrow(vm._handleSubmit());
        QCOMPARE(vm.errorMessage(), message);
        // Left set, the flag would tell of a submission still running after the answer has come.
        QVERIFY(!vm.busy());
        QCOMPARE(vm.email(), QStringLiteral("ann@example.com"));
        QCOMPARE(vm.message(), QStringLiteral("Hello"));
        QCOMPARE(left.count(), 0);
        QVERIFY(feedback.toasts.isEmpty());  // the error box says it, not a toast
    }

    void invalidAddressSendsNothing()
    {
        ContactFormViewModel vm;
        vm.setEmail(QStringLiteral("ann@example"));
        QVERIFY(!vm.canSend());
        // Calling the handler directly, although canSend() is false, shows that it checks the
        // address again and stops before any request goes out.
        apptest::waitForOrThrow(vm._handleSubmit());
        QCOMPARE(vm.errorMessage(), QStringLiteral("Please enter a valid email"));
        QCOMPARE(int(service->journal().size()), 0);
    }

    // Signed out and with nothing below it, back from "/contact" lands on sign-in; the top bar
    // shows its back control.
    void contactPageBackGoesToSignIn()
    {
        openPage();
        QVERIFY(!router->canPop());
        QVERIFY(find(QStringLiteral("topBarBack")));
        QTest::keyClick(window, Qt::Key_Escape);
        // The navigation may finish after the key press returns, so the location is polled.
        QTRY_COMPARE(router->location(), QStringLiteral("/login"));
    }

    void contactPageBackReturnsToThePageBelow()
    {
        openPage();
        // go() leaves this page with nothing below it, and the push() that follows puts the
        // contact page on top, which is what makes canPop() true.
        router->go(QStringLiteral("/login"));
        QVERIFY(waitFor(QStringLiteral("signInButton")));
        router->push(QStringLiteral("/contact"));
        QVERIFY(waitFor(QStringLiteral("contactSubmitButton")));
        QVERIFY(router->canPop());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(router->location(), QStringLiteral("/login"));
        // The location alone would read the same if a second sign-in page had been pushed on top;
        // canPop() being false rules that out.
        QVERIFY(!router->canPop());
    }

    // Back from "/contact" with a message typed asks first: Cancel stays with the text, Discard
    // leaves with nothing sent, Save sends the lead and leaves. Nothing typed leaves unasked.
    void contactPageBackWithATypedMessage_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("sent");
        QTest::newRow("nothing typed") << "" << QStringList{} << 0;
        // The answers are buttons clicked in turn, each after an Escape of its own: this row
        // presses Escape twice, stays once, then leaves with 0 leads stored.
        QTest::newRow("cancel, then discard") << "Hi" << QStringList{"cancelButton", "discardButton"} << 0;
        QTest::newRow("save") << "Hi" << QStringList{"saveButton"} << 1;
    }
    void contactPageBackWithATypedMessage()
    {
        QFETCH(QString, message);
        QFETCH(QStringList, answers);
        openPage();
        if (!message.isEmpty()) {
            // Save submits the form, and a submission without a valid address sends nothing, so
            // the address is typed along with the message.
            type(QStringLiteral("contactEmailField"), QStringLiteral("ann@example.com"));
            type(QStringLiteral("contactMessageField"), message);
        }
        for (const QString& answer : answers) {
            QTest::keyClick(window, Qt::Key_Escape);
            QVERIFY2(waitFor(answer), "no question");
            click(answer);
            if (answer == QLatin1String("cancelButton")) {
                QTRY_VERIFY(!find(answer));
                QCOMPARE(router->location(), QStringLiteral("/contact"));
                QCOMPARE(find(QStringLiteral("contactMessageField"))->property("text").toString(), message);
                // Escape reaches the page again once the question is gone.
                find(QStringLiteral("contactUsPage"))->forceActiveFocus();
            }
        }
        // With no answers the loop did not run, so the single Escape is pressed here and must
        // leave without a question.
        if (answers.isEmpty())
            QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(router->location(), QStringLiteral("/login"));
        // The leads are counted once, without a wait, so this relies on Save leaving the page only
        // after the service has stored the lead.
        QTEST(int(leads().size()), "sent");
    }

    void contactPageSubmitsOnceTheAddressLooksValid()
    {
        openPage();
        // Both pointers hold only while the page is up; they are not used once the submission has
        // left it.
        QQuickItem* submit = find(QStringLiteral("contactSubmitButton"));
        QQuickItem* whatsApp = find(QStringLiteral("whatsAppButton"));
        QVERIFY(!submit->isEnabled());
        type(QStringLiteral("contactEmailField"), QStringLiteral("ann@example"));
        QVERIFY(!submit->isEnabled());
        QVERIFY(!whatsApp->isEnabled());
        type(QStringLiteral("contactEmailField"), QStringLiteral(".com"));
        QVERIFY(submit->isEnabled());
        QVERIFY(whatsApp->isEnabled());
        type(QStringLiteral("contactMessageField"), QStringLiteral("Hi"));
        click(QStringLiteral("contactSubmitButton"));
        // The whole list is compared, so an additional toast would fail the test as well.
        QTRY_COMPARE(feedback.toasts, QStringList{QStringLiteral("Thanks \u2014 we'll get back to you shortly")});
        QTRY_COMPARE(router->location(), QStringLiteral("/login"));
        const auto stored = leads();
        QCOMPARE(int(stored.size()), 1);
        QCOMPARE(stored[0].value("email", ""), std::string("ann@example.com"));
        QCOMPARE(stored[0].value("message", ""), std::string("Hi"));
    }

    // Submit clicked while Tab had left the keys on Back takes them: the Return after it sends
    // again (the service refusing both, so the form stays to tell it), never leaves by Back.
    void contactPageClickedSubmitTakesReturn()
    {
        openPage();
        // With 0 as the last argument the scripted 500 answers both submissions below, not just
        // the first.
        service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/lead/submit"), 500,
                        nlohmann::ordered_json{{"message", "down"}}, 0);
        type(QStringLiteral("contactEmailField"), QStringLiteral("ann@example.com"));
        QQuickItem* back = find(QStringLiteral("topBarBack"));
        QQuickItem* submit = find(QStringLiteral("contactSubmitButton"));
        QVERIFY(back && submit);
        // Shift+Tab reaches an application as Backtab with Shift held. The limit of 12 presses
        // makes a focus chain that misses Back end in a failed check, not in an endless loop.
        for (int i = 0; i < 12 && !back->hasActiveFocus(); ++i)
            QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY2(back->hasActiveFocus(), "Shift+Tab did not reach Back");
        click(QStringLiteral("contactSubmitButton"));
        QTRY_COMPARE(service->requests(QStringLiteral("POST"), QStringLiteral("/lead/submit")).size(), 1);
        // The request is counted when it arrives, which may be before the form has handled the
        // answer. Return has to wait until the button is enabled and holds the focus, or the key
        // could be lost.
        QTRY_VERIFY(submit->isEnabled() && submit->hasActiveFocus());
        QQuickItem* form = find(QStringLiteral("contactForm"));
        // The view model is looked up among the form's children by type and object name, so that
        // the page's own error text can be read.
        auto* vm = form ? form->findChild<ContactFormViewModel*>(QStringLiteral("contactFormViewModel")) : nullptr;
        QVERIFY2(vm, "no form");
        QCOMPARE(vm->errorMessage(), kTrouble);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(service->requests(QStringLiteral("POST"), QStringLiteral("/lead/submit")).size(), 2);
        QTRY_VERIFY(submit->isEnabled());
        // Had Return gone to Back, the location would be "/login" and the count of requests would
        // have stayed at 1.
        QCOMPARE(router->location(), QStringLiteral("/contact"));
        QCOMPARE(vm->errorMessage(), kTrouble);
        QCOMPARE(int(leads().size()), 0);
    }

    // Each field stops at what the service takes: keys typed past the limit are dropped, and the
    // message at the limit (5,000 Cyrillic characters, two bytes each) is accepted. The text up to
    // a key short of the limit is put in the field; the rest is typed.
    void contactPageFieldsStopAtTheLimit()
    {
        openPage();
        type(QStringLiteral("contactEmailField"), QStringLiteral("ann@example.com"));
        // One short of the limit, so that of the three keys typed later just one fits: for the
        // message, 4,999 + 1 = 5,000.
        const QString message(ContactFormViewModel::kMaxMessageChars - 1, QChar(0x0449));
        const QString name(ContactFormViewModel::kMaxNameChars - 1, QLatin1Char('n'));
        const QString phone(ContactFormViewModel::kMaxPhoneChars - 1, QLatin1Char('1'));
        for (const auto& [field, text] :
             {std::pair{QStringLiteral("contactMessageField"), message}, std::pair{QStringLiteral("contactNameField"), name},
              std::pair{QStringLiteral("contactPhoneField"), phone}}) {
            QQuickItem* item = find(field);
            QVERIFY2(item, qPrintable(field));
            item->setProperty("text", text);
            // Nothing is typed here; the call moves the focus into the editor so that Ctrl+End
            // puts its cursor behind the text set above.
            type(field, {});
            QTest::keyClick(window, Qt::Key_End, Qt::ControlModifier);
            type(field, QStringLiteral("xyz"));
            // The "x" getting in shows that the limit is not too low, the missing "y" and "z" that
            // it is not too high.
            QCOMPARE(item->property("text").toString(), text + QLatin1Char('x'));
        }
        click(QStringLiteral("contactSubmitButton"));
        QTRY_COMPARE(feedback.toasts, QStringList{QStringLiteral("Thanks \u2014 we'll get back to you shortly")});
        const auto stored = leads();
        QCOMPARE(int(stored.size()), 1);
        // The texts come back whole, so the service takes all three fields at the very lengths the
        // form allows.
        QCOMPARE(QString::fromStdString(stored[0].value("message", "")), message + QLatin1Char('x'));
        QCOMPARE(QString::fromStdString(stored[0].value("name", "")), name + QLatin1Char('x'));
        QCOMPARE(QString::fromStdString(stored[0].value("phone", "")), phone + QLatin1Char('x'));
    }

    // With APP_RENDER_DIR set: the contact page in both themes, narrow and wide, with an error box.
    void renders()
    {
        const QString dir = qEnvironmentVariable("APP_RENDER_DIR");
        if (dir.isEmpty())
            QSKIP("APP_RENDER_DIR not set");
        // The refusal brings up the error box and keeps the page open for the pictures.
        service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/lead/submit"), 429,
                        nlohmann::ordered_json{{"message", "slow"}}, 0);
        openPage();
        type(QStringLiteral("contactEmailField"), QStringLiteral("ann@example.com"));
        click(QStringLiteral("contactSubmitButton"));
        QVERIFY(waitFor(QStringLiteral("errorBannerText")));
        // Two themes by three widths give six pictures, such as contact_dark_360.png.
        for (const QString& mode : {QStringLiteral("light"), QStringLiteral("dark")})
            for (const int width : {1440, 900, 360}) {
                AppTheme::instance().setModeOverride(mode);
                window->resize(width, 1000);
                QTest::qWait(300);  // pictures for a person only, checked by nobody: fades and images end first
                window->grabWindow().save(dir + QStringLiteral("/contact_%1_%2.png").arg(mode).arg(width));
            }
        // AppTheme outlives this test, so the forced mode is lifted for whatever runs next.
        AppTheme::instance().setModeOverride(QString());
    }
};

// Classes with Q_OBJECT declared in a .cpp file need their moc output included there, after both
// declarations.
APP_TEST_CLASS(ContactRulesTest)
APP_TEST_CLASS(ContactServiceTest)
#include "test_contact.moc"
