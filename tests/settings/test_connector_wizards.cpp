// The connector wizards: their rules as tables (form gates, key validators, the package rule,
// reason codes, how a reply and a failure read), the frame's step row, the key loader with a fake
// clipboard and real files, and each wizard's requests against the local service over real
// sockets, with what the service received and what it then lists as connected. No key material
// may reach the file log, the console or the preferences.
#include "brand_scope.h"
#include "connection_test_helpers.h"
#include "pages/settings/connectors/api_key_setup_view_model.h"
#include "pages/settings/connectors/app_store_connect_setup_view_model.h"
#include "pages/settings/connectors/connector_wizard_rules.h"
#include "pages/settings/connectors/google_play_console_setup_view_model.h"
#include "pages/settings/connectors/razorpay_byok_setup_view_model.h"
#include "services/dio_client.h"
#include "services/oauth_connection_service.h"
#include "signed_in_service.h"
#include "test_main.h"

#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A secret as the service's journal keeps it: its last four characters at most (nothing of a short
// one), so a test sees that the right one was sent without the journal holding it.
QString journalMask(const QString& secret)
{
    if (secret.isEmpty())
        return secret;
    return secret.size() <= 8 ? QStringLiteral("****") : QStringLiteral("****") + secret.right(4);
}
namespace R = ConnectorWizardRules;
using connectiontest::requestsTo;
using connectiontest::wait;

// A well-formed PKCS #8 block (a test key, never used anywhere).
const QString kPem = QStringLiteral("-----BEGIN PRIVATE KEY-----\n"
                                    "MIGTAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBHkwdwIBAQQgZmFrZWZha2VmYWtl\n"
                                    "ZmFrZWZha2VmYWtlZmFrZWZha2WgCgYIKoZIzj0DAQehRANCAAQfakefakefake\n"
                                    "-----END PRIVATE KEY-----");
const QString kIssuer = QStringLiteral("69a6de7f-03b4-47e3-e053-5b8c7c11a4d1");
const QString kAscKeyId = QStringLiteral("2X9R4HXF34");
const QString kServiceAccount = QStringLiteral("reviews@demo-project.iam.gserviceaccount.com");
const QString kRazorpayId = QStringLiteral("rzp_test_1DP5mmOlF5G5ag");
const QString kRazorpaySecret = QStringLiteral("thisisnotarealsecret1234");

QString serviceAccountJson(const QString& type = QStringLiteral("service_account"), const QString& email = kServiceAccount,
                           const QString& privateKey = kPem)
{
    ordered_json key{{"type", type.toStdString()},
                     {"project_id", "demo-project"},
                     {"client_email", email.toStdString()},
                     {"private_key", privateKey.toStdString()}};
    return QString::fromStdString(key.dump(2));
}

DioException failed(int status, const ordered_json& body = nullptr)
{
    DioResponse response;
    response.statusCode = status;
    if (!body.is_null())
        response.body = QByteArray::fromStdString(body.dump());
    return DioException(DioExceptionType::badResponse, QStringLiteral("Bad response: status code %1").arg(status), response);
}

// Runs `start` and waits until the action it starts (at once or queued) has ended.
template <typename Start>
void runToEnd(AsyncViewModel& vm, Start start)
{
    QSignalSpy busy(&vm, &AsyncViewModel::busyChanged);
    start();
    QTRY_VERIFY_WITH_TIMEOUT(busy.count() >= 2, 15000);
    QVERIFY(!vm.busy());
}

class FakeClipboard {
public:
    FakeClipboard()
    {
        _previous = KeyFileLoaderViewModel::installClipboardReader([this] { return text; });
    }
    ~FakeClipboard() { KeyFileLoaderViewModel::installClipboardReader(_previous); }
    std::optional<QString> text;

private:
    KeyFileLoaderViewModel::ClipboardReader _previous;
};

// The console lines written while it lives.
class ConsoleCapture {
public:
    ConsoleCapture()
    {
        lines().clear();
        _previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { lines() << message; });
    }
    ~ConsoleCapture() { qInstallMessageHandler(_previous); }
    static QStringList& lines()
    {
        static QStringList captured;
        return captured;
    }

private:
    QtMessageHandler _previous = nullptr;
};

}  // namespace

class ConnectorWizardRulesTest : public QObject {
    Q_OBJECT
private slots:
    void ascGate_data()
    {
        QTest::addColumn<QString>("issuer");
        QTest::addColumn<QString>("keyId");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("open");
        const QString i20 = QString(20, QLatin1Char('a'));
        QTest::newRow("20 and 8 with a key") << i20 << QStringLiteral("ABCDEFGH") << kPem << true;
        QTest::newRow("issuer 19") << QString(19, QLatin1Char('a')) << QStringLiteral("ABCDEFGH") << kPem << false;
        QTest::newRow("issuer 19 padded to 21") << (QStringLiteral(" ") + QString(19, QLatin1Char('a')) + QStringLiteral(" "))
                                                << QStringLiteral("ABCDEFGH") << kPem << false;
        QTest::newRow("key id 7") << i20 << QStringLiteral("ABCDEFG") << kPem << false;
        QTest::newRow("key id 7 padded") << i20 << QStringLiteral(" ABCDEFG ") << kPem << false;
        QTest::newRow("no key") << i20 << QStringLiteral("ABCDEFGH") << QString() << false;
        QTest::newRow("key without its begin line") << i20 << QStringLiteral("ABCDEFGH") << kPem.mid(10) << false;
    }
    void ascGate()
    {
        QFETCH(QString, issuer);
        QFETCH(QString, keyId);
        QFETCH(QString, key);
        QFETCH(bool, open);
        QCOMPARE(R::ascCanAdvance(issuer, keyId, key), open);
    }

    void keyValidators_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asc");
        QTest::newRow("PEM") << kPem << true;
        QTest::newRow("PEM in white space") << QStringLiteral("\n  ") + kPem + QStringLiteral("\n\n") << true;
        QTest::newRow("begin line only") << kPem.left(kPem.indexOf(QStringLiteral("-----END"))) << false;
        QTest::newRow("end line only") << kPem.mid(30) << false;
        QTest::newRow("an RSA key") << QString(kPem).replace(QStringLiteral("PRIVATE KEY"), QStringLiteral("RSA PRIVATE KEY"))
                                    << false;
        QTest::newRow("empty") << QString() << false;
    }
    void keyValidators()
    {
        QFETCH(QString, text);
        QFETCH(bool, asc);
        QCOMPARE(R::ascKeyValid(text), asc);
    }

    void serviceAccountKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("email");
        QTest::newRow("a service account") << serviceAccountJson() << kServiceAccount;
        QTest::newRow("another type") << serviceAccountJson(QStringLiteral("authorized_user")) << QString();
        QTest::newRow("empty address") << serviceAccountJson(QStringLiteral("service_account"), QString()) << QString();
        QTest::newRow("key without its begin line")
            << serviceAccountJson(QStringLiteral("service_account"), kServiceAccount, QStringLiteral("MIIEv...")) << QString();
        QTest::newRow("not JSON") << QStringLiteral("{\"type\": \"service_account\",") << QString();
        QTest::newRow("an array") << QStringLiteral("[1, 2]") << QString();
        QTest::newRow("address a number")
            << QStringLiteral("{\"type\":\"service_account\",\"client_email\":5,\"private_key\":\"-----BEGIN PRIVATE KEY-----\"}")
            << QString();
    }
    void serviceAccountKey()
    {
        QFETCH(QString, text);
        QFETCH(QString, email);
        QCOMPARE(R::playServiceAccountEmail(text).value_or(QString()), email);
    }

    void packageNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("the hint's sample") << QStringLiteral("com.example.myapp") << true;
        QTest::newRow("underscores and digits") << QStringLiteral("com.my_app2.v3_beta") << true;
        QTest::newRow("second segment starts with a digit") << QStringLiteral("com.2fast.app") << true;
        QTest::newRow("white space around") << QStringLiteral("  com.example.myapp \t") << true;
        QTest::newRow("no dot") << QStringLiteral("myapp") << false;
        QTest::newRow("a capital") << QStringLiteral("com.Example.myapp") << false;
        QTest::newRow("trailing dot") << QStringLiteral("com.example.") << false;
        QTest::newRow("leading digit") << QStringLiteral("1com.example") << false;
        QTest::newRow("a hyphen") << QStringLiteral("com.my-app.x") << false;
        QTest::newRow("empty segment") << QStringLiteral("com..app") << false;
        QTest::newRow("a line break inside") << QStringLiteral("com.example\n.app") << false;
    }
    void packageNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(R::playPackageNameValid(name), valid);
    }

    void razorpayGate_data()
    {
        QTest::addColumn<QString>("keyId");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<bool>("open");
        QTest::newRow("live key, 16") << QStringLiteral("rzp_live_abc") << QString(16, QLatin1Char('s')) << true;
        QTest::newRow("test key, padded") << QStringLiteral("  rzp_test_abc ")
                                          << (QStringLiteral(" ") + QString(16, QLatin1Char('s'))) << true;
        QTest::newRow("secret 15") << QStringLiteral("rzp_live_abc") << QString(15, QLatin1Char('s')) << false;
        QTest::newRow("secret 15 padded") << QStringLiteral("rzp_live_abc")
                                          << QString(15, QLatin1Char('s')) + QStringLiteral("  ") << false;
        QTest::newRow("no prefix") << QStringLiteral("live_abc") << QString(16, QLatin1Char('s')) << false;
        QTest::newRow("prefix in capitals") << QStringLiteral("RZP_live_abc") << QString(16, QLatin1Char('s')) << false;
    }
    void razorpayGate()
    {
        QFETCH(QString, keyId);
        QFETCH(QString, secret);
        QFETCH(bool, open);
        QCOMPARE(R::razorpayCanSubmit(keyId, secret), open);
    }

    void razorpayReasonCodes_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("shown");
        const QString invalid = QStringLiteral("Those keys didn't authenticate against Razorpay. Double-check you copied both "
                                               "the Key ID and the Key Secret exactly.");
        const QString unreachable = QStringLiteral("I couldn't reach Razorpay right now. Try again in a minute.");
        QTest::newRow("invalid keys") << QStringLiteral("razorpay_invalid_keys") << invalid;
        QTest::newRow("unreachable") << QStringLiteral("razorpay_unreachable") << unreachable;
        QTest::newRow("upstream error") << QStringLiteral("Bad response: status code 502: razorpay_upstream_error")
                                        << unreachable;
        QTest::newRow("blank") << QStringLiteral("missing_credentials") << QStringLiteral("Key ID or Key Secret was blank.");
        QTest::newRow("two codes: the table's order") << QStringLiteral("missing_credentials razorpay_invalid_keys") << invalid;
        QTest::newRow("the fallback code") << QStringLiteral("razorpay_byok_failed") << QStringLiteral("razorpay_byok_failed");
        QTest::newRow("any other text") << QStringLiteral("Connection refused") << QStringLiteral("Connection refused");
    }
    void razorpayReasonCodes()
    {
        QFETCH(QString, failure);
        QFETCH(QString, shown);
        QCOMPARE(R::razorpayFailureText(failure), shown);
    }

    void ascConnectLabel()
    {
        QCOMPARE(R::ascConnectLabel(0), QStringLiteral("Pick at least one app"));
        QCOMPARE(R::ascConnectLabel(1), QStringLiteral("Connect 1 app"));
        QCOMPARE(R::ascConnectLabel(2), QStringLiteral("Connect 2 apps"));
    }

    void apiKeyReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("error");  // empty: a success
        QTest::newRow("success") << QStringLiteral(R"({"status":"success","data":{"id":"c1"}})") << QString();
        QTest::newRow("ok is no success") << QStringLiteral(R"({"status":"ok"})") << QStringLiteral("bolna_save_failed");
        QTest::newRow("a message as sent") << QStringLiteral(R"({"status":"error","message":"Key revoked"})")
                                           << QStringLiteral("Key revoked");
        QTest::newRow("a message beginning Exception: ")
            << QStringLiteral(R"({"status":"error","message":"Exception: quota"})") << QStringLiteral("Exception: quota");
        QTest::newRow("a message that is a number") << QStringLiteral(R"({"message":42})") << QStringLiteral("42");
        QTest::newRow("an array") << QStringLiteral(R"([{"status":"success"}])") << QStringLiteral("bolna_save_failed");
        QTest::newRow("a bare string") << QStringLiteral(R"("success")") << QStringLiteral("bolna_save_failed");
        QTest::newRow("empty") << QString() << QStringLiteral("bolna_save_failed");
        QTest::newRow("status in capitals") << QStringLiteral(R"({"status":"SUCCESS"})") << QStringLiteral("bolna_save_failed");
    }
    void apiKeyReplies()
    {
        QFETCH(QString, reply);
        QFETCH(QString, error);
        const auto shown = R::apiKeyReplyError(Json::parse(reply.toUtf8()), QStringLiteral("bolna_save_failed"));
        QCOMPARE(shown.value_or(QString()), error);
        QCOMPARE(shown.has_value(), !error.isEmpty());
    }

    // What a failure reads as: the first "Exception: " dropped, the service's own word kept.
    void failureTexts()
    {
        QCOMPARE(R::failureText(R::Refusal(QStringLiteral("ASC key validation failed"))),
                 QStringLiteral("ASC key validation failed"));
        QCOMPARE(R::failureText(R::Refusal(QStringLiteral("Exception: kept"))), QStringLiteral("Exception: kept"));
        QCOMPARE(R::failureText(std::runtime_error("Exception: Exception: twice")), QStringLiteral("Exception: twice"));
        QCOMPARE(R::failureText(failed(400, {{"status", "error"}, {"message", "missing_credentials"}})),
                 QStringLiteral("Bad response: status code 400: missing_credentials"));
        QCOMPARE(R::failureText(failed(500)), QStringLiteral("Bad response: status code 500"));
        // No answer at all: plain words, not the socket's.
        QCOMPARE(R::failureText(DioException(DioExceptionType::connectionError, QStringLiteral("Connection refused"))),
                 QStringLiteral("I couldn't reach the service. Check your connection and try again."));
    }

    // A failed save in words: what went wrong by the reply's status, then the service's message;
    // never the HTTP client's "Bad response: status code".
    // What keeps the check from going out, as the leave question's Save tells it: the first field
    // that fails its rule; nothing once the form may go out.
    void formGaps_data()
    {
        QTest::addColumn<QString>("wizard");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("key");
        QTest::addColumn<QString>("gap");
        const QString issuer20 = QStringLiteral("69a6de7f-03b4-47e3-e");
        QTest::newRow("asc short issuer")
            << "asc"
            << "typed-issuer"
            << "2X9R4HXF" << true << "The Issuer ID is at least 20 characters: copy it from the top of the API Keys page.";
        QTest::newRow("asc short key id") << "asc" << issuer20 << "2X9R4HX" << true
                                          << "The Key ID is at least 8 characters: copy it from the row of your key.";
        QTest::newRow("asc no key") << "asc" << issuer20 << "2X9R4HXF" << false << "Choose or paste your .p8 private key.";
        QTest::newRow("asc complete") << "asc" << issuer20 << "2X9R4HXF" << true << "";
        QTest::newRow("play no key") << "play"
                                     << "com.example.myapp"
                                     << "" << false << "Choose or paste your Service Account JSON key.";
        QTest::newRow("play bad package") << "play"
                                          << "com"
                                          << "" << true
                                          << "The package name is the dotted identifier of your app in Play Console, for "
                                             "example com.example.myapp.";
        QTest::newRow("play complete") << "play"
                                       << "com.example.myapp"
                                       << "" << true << "";
    }
    void formGaps()
    {
        QFETCH(QString, wizard);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, key);
        QFETCH(QString, gap);
        if (wizard == QLatin1String("asc")) {
            AppStoreConnectSetupViewModel vm;
            vm.setIssuerId(first);
            vm.setKeyId(second);
            if (key)
                vm.loadKeyBytes(QStringLiteral("AuthKey.p8"), kPem.toUtf8());
            QCOMPARE(vm.formGap(), gap);
            QCOMPARE(vm.canAdvance(), gap.isEmpty());
        } else {
            GooglePlayConsoleSetupViewModel vm;
            vm.setPackageName(first);
            if (key)
                vm.loadKeyBytes(QStringLiteral("reviews-key.json"), serviceAccountJson().toUtf8());
            QCOMPARE(vm.formGap(), gap);
            QCOMPARE(vm.canAdvance(), gap.isEmpty());
        }
    }

    void failureWords_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("400 with a message") << 400
                                            << QStringLiteral(
                                                   "{\"status\":\"error\",\"message\":\"\\\"config.baseUrl\\\" must be a URL\"}")
                                            << "The service didn't accept these details: \"config.baseUrl\" must be a URL";
        QTest::newRow("400 with an error code") << 400 << R"({"error":"missing_credentials"})"
                                                << "The service didn't accept these details: missing_credentials";
        QTest::newRow("403 bare") << 403 << ""
                                  << "The service refused this connection.";
        QTest::newRow("409") << 409 << R"({"message":"Exception: exists"})"
                             << "This connection is already set up: exists";
        QTest::newRow("503 with a message") << 503 << R"({"message":"down"})"
                                            << "The service ran into a problem. Try again in a minute: down";
        QTest::newRow("no answer") << 0 << ""
                                   << "I couldn't reach the service. Check your connection and try again.";
    }
    void failureWords()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, shown);
        const DioException error = status == 0
                                       ? DioException(DioExceptionType::connectionError, QStringLiteral("Connection refused"))
                                   : body.isEmpty() ? failed(status)
                                                    : failed(status, ordered_json::parse(body.toStdString()));
        QCOMPARE(R::failureWords(error), shown);
    }
    void failureWordsOfARefusal()
    {
        QCOMPARE(R::failureWords(R::Refusal(QStringLiteral("ASC key validation failed"))),
                 QStringLiteral("ASC key validation failed"));
    }

    // The unreachable endpoint is told by the status; digits in a reason are only a reason.
    void validationFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("asc");
        QTest::addColumn<QString>("play");
        const QString ascGone = AppStoreConnectSetupViewModel::unreachableText;
        const QString playGone = GooglePlayConsoleSetupViewModel::unreachableText;
        const QString access = R::playAccessText(QStringLiteral("com.example.myapp"), kServiceAccount);
        QTest::newRow("404") << 404 << QString() << ascGone << playGone;
        QTest::newRow("501") << 501 << QString() << ascGone << playGone;
        QTest::newRow("403") << 403 << QStringLiteral("forbidden") << QStringLiteral("Bad response: status code 403: forbidden")
                             << access;
        QTest::newRow("403 saying 404") << 403 << QStringLiteral("route 404 missing")
                                        << QStringLiteral("Bad response: status code 403: route 404 missing") << access;
        QTest::newRow("400 saying 404 and 501")
            << 400 << QStringLiteral("app 404501 unknown") << QStringLiteral("Bad response: status code 400: app 404501 unknown")
            << QStringLiteral("Bad response: status code 400: app 404501 unknown");
        QTest::newRow("a refusal holding 404")
            << 0 << QStringLiteral("key 404 revoked") << QStringLiteral("key 404 revoked") << QStringLiteral("key 404 revoked");
    }
    void validationFailures()
    {
        QFETCH(int, status);
        QFETCH(QString, said);
        QFETCH(QString, asc);
        QFETCH(QString, play);
        auto check = [&](const std::exception& e) {
            QCOMPARE(AppStoreConnectSetupViewModel::validationFailureText(e), asc);
            QCOMPARE(
                GooglePlayConsoleSetupViewModel::validationFailureText(e, QStringLiteral(" com.example.myapp "), kServiceAccount),
                play);
        };
        if (status == 0)
            check(R::Refusal(said));
        else
            check(failed(status, said.isEmpty() ? ordered_json() : ordered_json{{"message", said.toStdString()}}));
    }

    void stepRow()
    {
        RazorpayByokSetupViewModel vm;
        QSignalSpy moved(&vm, &ConnectorWizardViewModel::stepChanged);
        vm.back();
        vm.go(-1);
        vm.go(3);
        QCOMPARE(vm.step(), 0);
        QCOMPARE(moved.count(), 0);
        vm.go(2);
        QCOMPARE(vm.step(), 2);
        vm.next();
        QCOMPARE(vm.step(), 2);
        vm.back();
        QCOMPARE(vm.step(), 1);
        QCOMPARE(moved.count(), 2);
    }

    // The key loader: the clipboard and the file, their rejections, and what stays loaded.
    void keyLoader()
    {
        FakeClipboard clipboard;
        GooglePlayConsoleSetupViewModel vm;
        vm.setPackageName(QStringLiteral("com.example.myapp"));
        clipboard.text = std::nullopt;
        vm.pasteKey();
        QCOMPARE(vm.keyError(), QStringLiteral("Clipboard is empty."));
        clipboard.text = QStringLiteral(" \n\t ");
        vm.pasteKey();
        QCOMPARE(vm.keyError(), QStringLiteral("Clipboard is empty."));
        clipboard.text = QStringLiteral("\n") + serviceAccountJson() + QStringLiteral("\n");
        vm.pasteKey();
        QCOMPARE(vm.keyError(), QString());
        QCOMPARE(vm.loadedLabel(), QStringLiteral("Pasted from clipboard"));
        QCOMPARE(vm.keyDetail(), QStringLiteral("Service Account: ") + kServiceAccount);
        QVERIFY(vm.canAdvance());
        QCOMPARE(vm.keyText(), serviceAccountJson());  // trimmed

        // A rejected file leaves the earlier key loaded, without its address: no check until another.
        vm.loadKeyBytes(QStringLiteral("other.json"), serviceAccountJson(QStringLiteral("user")).toUtf8());
        QCOMPARE(vm.keyError(),
                 QStringLiteral("That doesn't look like a Service Account JSON. Expected a 'type: service_account' "
                                "object with 'client_email' and 'private_key'."));
        QCOMPARE(vm.loadedLabel(), QStringLiteral("Pasted from clipboard"));
        QCOMPARE(vm.keyDetail(), QString());
        QVERIFY(!vm.canAdvance());
        vm.pickKeyFile();  // a new pick clears the error
        QCOMPARE(vm.keyError(), QString());
        vm.loadKeyBytes(QStringLiteral("gone.json"), std::nullopt);
        QCOMPARE(vm.keyError(), QStringLiteral("Could not read the file. Try again or paste the contents."));
        QCOMPARE(vm.loadedLabel(), QStringLiteral("Pasted from clipboard"));

        clipboard.text = QStringLiteral("{\"type\":\"service_account\"}");
        vm.pasteKey();
        QCOMPARE(vm.keyError(), QStringLiteral("Clipboard doesn't have a Service Account JSON. Copy the full file contents."));

        vm.loadKeyBytes(QStringLiteral("reviews-key.json"), serviceAccountJson().toUtf8());
        QCOMPARE(vm.loadedLabel(), QStringLiteral("reviews-key.json"));
        QVERIFY(vm.canAdvance());
        vm.clearKey();
        QVERIFY(!vm.hasKey());
        QCOMPARE(vm.keyText(), QString());
        QCOMPARE(vm.keyDetail(), QString());
        QVERIFY(!vm.canAdvance());
    }

    void keyFiles()
    {
        QTemporaryDir dir;
        auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        // Malformed UTF-8 becomes replacement characters; the armour is still found.
        write(QStringLiteral("AuthKey_2X9R4HXF34.p8"), QByteArray("\xff\xfe ") + kPem.toUtf8() + QByteArray("\n\xc3("));
        write(QStringLiteral("notes.txt"), "just some notes");
        AppStoreConnectSetupViewModel vm;
        vm.keyFilePicked(QUrl::fromLocalFile(dir.filePath(QStringLiteral("AuthKey_2X9R4HXF34.p8"))));
        QCOMPARE(vm.keyError(), QString());
        QCOMPARE(vm.loadedLabel(), QStringLiteral("AuthKey_2X9R4HXF34.p8"));
        QVERIFY(vm.keyText().contains(QChar(0xFFFD)));
        vm.keyFilePicked(QUrl::fromLocalFile(dir.filePath(QStringLiteral("notes.txt"))));
        QCOMPARE(vm.keyError(),
                 QStringLiteral("That doesn't look like an App Store Connect .p8 key. Expected BEGIN/END PRIVATE KEY "
                                "markers."));
        QCOMPARE(vm.loadedLabel(), QStringLiteral("AuthKey_2X9R4HXF34.p8"));
        vm.keyFilePicked(QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.p8"))));
        QVERIFY2(vm.keyError().startsWith(QStringLiteral("Could not read the file: ")), qPrintable(vm.keyError()));
        // A cancelled pick only clears the error.
        vm.pickKeyFile();
        vm.keyFileCancelled();
        QCOMPARE(vm.keyError(), QString());
        QCOMPARE(vm.loadedLabel(), QStringLiteral("AuthKey_2X9R4HXF34.p8"));
        QCOMPARE(vm.nameFilters(), QStringList{QStringLiteral(".p8 file (*.p8 *.pem *.txt)")});
    }

    void apiKeyBodies_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("body");
        QTest::newRow("openai")
            << "openai"
            << R"({"provider":"openai","purpose":"VIDEO_GEN","authType":"API_KEY","credentials":{"apiKey":"k-1"}})";
        QTest::newRow("azure_openai") << "azure_openai"
                                      << R"({"provider":"azure_openai","purpose":"IMAGE_GEN","authType":"API_KEY",)"
                                         R"("credentials":{"apiKey":"k-1"},"config":{"baseUrl":"https://x.openai.azure.com/"}})";
        QTest::newRow("alohaa")
            << "alohaa"
            << R"({"provider":"alohaa","purpose":"VOICE","authType":"API_KEY","credentials":{"apiKey":"k-1"}})";
        QTest::newRow("bolna") << "bolna"
                               << R"({"provider":"bolna","purpose":"VOICE","authType":"API_KEY","credentials":{"apiKey":"k-1"}})";
        QTest::newRow("heygen")
            << "heygen"
            << R"({"provider":"heygen","purpose":"VIDEO_GEN","authType":"API_KEY","credentials":{"apiKey":"k-1"}})";
    }
    void apiKeyBodies()
    {
        QFETCH(QString, member);
        QFETCH(QString, body);
        const auto* m = ApiKeySetupViewModel::memberFor(member);
        QVERIFY(m);
        const ordered_json sent = ApiKeySetupViewModel::saveBody(*m, QStringLiteral("  k-1\t"),
                                                                 QStringLiteral(" https://x.openai.azure.com/ "));
        QCOMPARE(QString::fromStdString(sent.dump()), body);
    }

    void apiKeyGate()
    {
        ApiKeySetupViewModel vm;
        vm.setMember(QStringLiteral("azure_openai"));
        vm.setApiKey(QStringLiteral("   "));
        vm.setEndpoint(QStringLiteral("https://x.openai.azure.com/"));
        QVERIFY(!vm.canSubmit());
        vm.setApiKey(QStringLiteral("k"));
        QVERIFY(vm.canSubmit());
        vm.setEndpoint(QStringLiteral(" "));
        QVERIFY(!vm.canSubmit());
        QCOMPARE(vm.saveLabel(), QStringLiteral("Save credentials"));
        vm.setMember(QStringLiteral("heygen"));
        QVERIFY(vm.canSubmit());
        QCOMPARE(vm.saveLabel(), QStringLiteral("Save key"));
    }

    // The instructions name the brand the app runs as.
    void brandInTexts()
    {
        ApiKeySetupViewModel vm;
        {
            BrandScope quorvel(QStringLiteral("quorvel"));
            vm.setMember(QStringLiteral("bolna"));
            QCOMPARE(vm.instructions().at(2).toMap().value(QStringLiteral("detail")).toString(),
                     QStringLiteral("Generate a new key for Quorvel."));
            QCOMPARE(vm.brandName(), QStringLiteral("Quorvel"));
        }
        BrandScope mendara(QStringLiteral("mendara"));
        QCOMPARE(vm.instructions().at(2).toMap().value(QStringLiteral("detail")).toString(),
                 QStringLiteral("Generate a new key for Mendara Nerio."));
    }
};

class ConnectorWizardFlowsTest : public QObject {
    Q_OBJECT
    SignedInService fx;

    bool productConnected(const QString& product)
    {
        const auto products = wait(OAuthConnectionService::fetchProductConnections());
        if (!products)
            return false;
        for (const auto& p : *products)
            if (p.product == product && p.connected)
                return true;
        return false;
    }
    bool providerConnected(const QString& provider)
    {
        const auto list = wait(OAuthConnectionService::fetchConnections());
        if (!list)
            return false;
        for (const auto& c : *list)
            if (c.provider == provider && c.connected)
                return true;
        return false;
    }
    // The wizard's key material appears nowhere it must not.
    void verifyNoSecretKept(const QStringList& secrets)
    {
        const QString log = fx.env->logText();
        QVERIFY2(log.contains(QStringLiteral("[REQUEST]")), "the requests were logged");
        QFile prefs(fx.env->path() + QStringLiteral("/preferences.ini"));
        const QString stored = prefs.open(QIODevice::ReadOnly) ? QString::fromUtf8(prefs.readAll()) : QString();
        const QString console = ConsoleCapture::lines().join(QLatin1Char('\n'));
        for (const QString& secret : secrets) {
            QVERIFY2(!log.contains(secret), qPrintable(QStringLiteral("in the file log: ") + secret));
            QVERIFY2(!stored.contains(secret), qPrintable(QStringLiteral("in the preferences: ") + secret));
            QVERIFY2(!console.contains(secret), qPrintable(QStringLiteral("on the console: ") + secret));
        }
    }

    LocalServiceFixture::Reply post(MicroserviceHost host, const QString& path, const ordered_json& body, bool signedIn = true)
    {
        QList<QPair<QByteArray, QByteArray>> headers{{"X-Brand", "mendara"}};
        if (signedIn)
            headers.append({"Authorization", "Bearer " + fx.ownerToken().toUtf8()});
        return fx.service->request(host, "POST", path, body, headers);
    }

private slots:
    void initTestCase() { fx.startForSuite(); }
    void init() { fx.signInAfresh(); }
    void cleanupTestCase() { fx.stop(); }

    void appStoreConnect()
    {
        ConsoleCapture console;
        FakeClipboard clipboard;
        AppStoreConnectSetupViewModel vm;
        QSignalSpy finished(&vm, &ConnectorWizardViewModel::finished);
        vm.setIssuerId(QStringLiteral("  ") + kIssuer + QStringLiteral(" "));
        vm.setKeyId(QStringLiteral("\t") + kAscKeyId + QStringLiteral(" "));
        clipboard.text = kPem;
        vm.pasteKey();
        QVERIFY(vm.canAdvance());
        vm.go(2);
        runToEnd(vm, [&] {
            vm.validate();
            QCOMPARE(vm.step(), 3);
        });
        QCOMPARE(vm.errorMessage(), QString());
        QCOMPARE(vm.step(), 4);

        const auto setup = requestsTo(*fx.service, "POST", "/oauth/asc-key-setup");
        QCOMPARE(setup.size(), 1);
        QCOMPARE(setup[0]["body"]["issuerId"], kIssuer.toStdString());
        QCOMPARE(setup[0]["body"]["keyId"], kAscKeyId.toStdString());
        // The service's journal keeps a key to its last four characters; the apps it answered
        // below come from the key it was sent.
        QCOMPARE(setup[0]["body"]["privateKeyPem"], journalMask(kPem).toStdString());

        // The demo account's apps in reply order; every one picked.
        QCOMPARE(vm.apps()->count(), 4);
        QCOMPARE(vm.apps()->get(2).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Unnamed app"));
        QCOMPARE(vm.apps()->get(3).toMap().value(QStringLiteral("id")).toString(), QString());
        QCOMPARE(vm.apps()->get(3).toMap().value(QStringLiteral("bundleId")).toString(), QString());
        QCOMPARE(vm.pickedIds(), (QStringList{"1459000001", "1459000002", "1459000003", ""}));
        QCOMPARE(vm.connectLabel(), QStringLiteral("Connect 4 apps"));
        for (int i = 0; i < 4; ++i)
            vm.togglePick(i);
        QCOMPARE(vm.connectLabel(), QStringLiteral("Pick at least one app"));
        vm.provision();  // nothing picked: nothing sent
        QVERIFY(!vm.busy());
        vm.togglePick(1);
        vm.togglePick(0);
        QCOMPARE(vm.apps()->get(0).toMap().value(QStringLiteral("picked")).toBool(), true);
        QCOMPARE(vm.apps()->get(2).toMap().value(QStringLiteral("picked")).toBool(), false);
        QCOMPARE(vm.connectLabel(), QStringLiteral("Connect 2 apps"));
        runToEnd(vm, [&] { vm.provision(); });
        const auto provision = requestsTo(*fx.service, "POST", "/oauth/asc-provision");
        QCOMPARE(provision.size(), 1);
        QCOMPARE(
            provision[0]["body"].dump(),
            (ordered_json{{"connectionId", vm.connectionId().toStdString()}, {"appIds", {"1459000002", "1459000001"}}}.dump()));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(productConnected(QStringLiteral("app_store_connect")));
        verifyNoSecretKept({kPem.mid(28, 40), kAscKeyId});
    }

    // What the validating step shows after each kind of failed check.
    void appStoreConnectFailures_data()
    {
        QTest::addColumn<QString>("issuer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("error");
        QTest::newRow("an issuer the service refuses")
            << QString(20, QLatin1Char('x')) << 0 << QString()
            << QStringLiteral("The issuer ID is not in Apple's form (a UUID from the top of the API Keys page).");
        QTest::newRow("refused without a reason")
            << kIssuer << 200 << QStringLiteral(R"({"ok":false})") << QStringLiteral("ASC key validation failed");
        QTest::newRow("no connection id") << kIssuer << 200 << QStringLiteral(R"({"ok":true,"apps":[{"id":"1","name":"A"}]})")
                                          << QStringLiteral("ASC key validation failed");
        QTest::newRow("no connection id, with a reason")
            << kIssuer << 200 << QStringLiteral(R"({"ok":true,"error":"Key is pending","apps":[]})")
            << QStringLiteral("Key is pending");
        QTest::newRow("an array") << kIssuer << 200 << QStringLiteral(R"([{"ok":true}])")
                                  << QStringLiteral("ASC key validation failed");
        QTest::newRow("404") << kIssuer << 404 << QStringLiteral(R"({"message":"Not found"})")
                             << AppStoreConnectSetupViewModel::unreachableText;
        QTest::newRow("501") << kIssuer << 501 << QStringLiteral(R"({})") << AppStoreConnectSetupViewModel::unreachableText;
        QTest::newRow("400 naming 404") << kIssuer << 400 << QStringLiteral(R"({"message":"bundle 404 unknown"})")
                                        << QStringLiteral("Bad response: status code 400: bundle 404 unknown");
    }
    void appStoreConnectFailures()
    {
        QFETCH(QString, issuer);
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(QString, error);
        if (status)
            fx.service->script("auth", "POST", "/oauth/asc-key-setup", status, Json::parse(reply.toUtf8()));
        FakeClipboard clipboard;
        clipboard.text = kPem;
        AppStoreConnectSetupViewModel vm;
        vm.setIssuerId(issuer);
        vm.setKeyId(kAscKeyId);
        vm.pasteKey();
        vm.go(2);
        runToEnd(vm, [&] { vm.validate(); });
        QCOMPARE(vm.errorMessage(), error);
        QCOMPARE(vm.step(), 3);
        QCOMPARE(vm.apps()->count(), 0);
    }

    // A failed provisioning shows under the apps; the service refuses an unknown connection.
    void appStoreConnectProvisionRefused()
    {
        FakeClipboard clipboard;
        clipboard.text = kPem;
        AppStoreConnectSetupViewModel vm;
        QSignalSpy finished(&vm, &ConnectorWizardViewModel::finished);
        vm.setIssuerId(kIssuer);
        vm.setKeyId(kAscKeyId);
        vm.pasteKey();
        runToEnd(vm, [&] { vm.submit(); });
        QCOMPARE(vm.step(), 4);
        fx.service->script("auth", "POST", "/oauth/asc-provision", 500, ordered_json{{"message", "Provisioning is down"}});
        runToEnd(vm, [&] { vm.provision(); });
        QCOMPARE(vm.errorMessage(), QStringLiteral("Bad response: status code 500: Provisioning is down"));
        QCOMPARE(finished.count(), 0);
        vm.back();
        QCOMPARE(vm.step(), 3);

        const auto unknown = post(MicroserviceHost::auth, "/oauth/asc-provision",
                                  ordered_json{{"connectionId", "nope"}, {"appIds", {"1"}}});
        QCOMPARE(unknown.status, 404);
        const auto none = post(
            MicroserviceHost::auth, "/oauth/asc-provision",
            ordered_json{{"connectionId", vm.connectionId().toStdString()}, {"appIds", ordered_json::array()}});
        QCOMPARE(none.status, 400);
        const auto anonymous = post(MicroserviceHost::auth, "/oauth/asc-key-setup",
                                    ordered_json{{"issuerId", kIssuer.toStdString()}}, false);
        QCOMPARE(anonymous.status, 401);
    }

    void googlePlay()
    {
        ConsoleCapture console;
        GooglePlayConsoleSetupViewModel vm;
        QSignalSpy finished(&vm, &ConnectorWizardViewModel::finished);
        vm.loadKeyBytes(QStringLiteral("demo-project-key.json"), serviceAccountJson().toUtf8());
        vm.setPackageName(QStringLiteral("  com.example.myapp "));
        vm.go(2);
        runToEnd(vm, [&] { vm.validate(); });
        QCOMPARE(vm.errorMessage(), QString());
        QCOMPARE(vm.step(), 4);
        const auto setup = requestsTo(*fx.service, "POST", "/oauth/play-key-setup");
        QCOMPARE(setup.size(), 1);
        QCOMPARE(setup[0]["body"]["packageName"], "com.example.myapp");
        // The journal keeps the key to its last four characters; the name shown below is read from
        // the key the service was sent.
        QCOMPARE(setup[0]["body"]["jsonKey"], journalMask(serviceAccountJson()).toStdString());
        QCOMPARE(vm.shownName(), QStringLiteral("My App"));
        QVERIFY(!vm.canConnect());
        vm.provision();  // unticked: nothing sent
        vm.setConfirmed(true);
        QVERIFY(vm.canConnect());

        // Another package checked: the tick given for the first does not carry over.
        vm.back();
        vm.go(2);
        vm.setPackageName(QStringLiteral("com.mendara.internal_tools"));
        runToEnd(vm, [&] { vm.validate(); });
        QCOMPARE(vm.step(), 4);
        QVERIFY(!vm.confirmed());
        QCOMPARE(vm.appName(), QStringLiteral("My App"));  // a reply without "app" leaves the name
        vm.setConfirmed(true);
        runToEnd(vm, [&] { vm.provision(); });
        const auto provision = requestsTo(*fx.service, "POST", "/oauth/play-provision");
        QCOMPARE(provision.size(), 1);
        QCOMPARE(provision[0]["body"].dump(), (ordered_json{{"connectionId", vm.connectionId().toStdString()},
                                                            {"packageNames", {"com.mendara.internal_tools"}}}
                                                   .dump()));
        QCOMPARE(finished.count(), 1);
        QVERIFY(productConnected(QStringLiteral("google_play_console")));
        verifyNoSecretKept({kPem.mid(28, 40), QStringLiteral("demo-project")});
    }

    void googlePlayFailures_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("error");
        QTest::newRow("a package the account cannot see")
            << "com.hidden.app" << 0 << QString() << R::playAccessText(QStringLiteral("com.hidden.app"), kServiceAccount);
        QTest::newRow("refused without a reason") << "com.example.myapp" << 200 << R"({"ok":false})"
                                                  << "Validation failed";
        QTest::newRow("no connection id") << "com.example.myapp" << 200 << R"({"ok":true,"app":{"name":"X"}})"
                                          << "Validation failed";
        QTest::newRow("404 saying 403") << "com.example.myapp" << 404 << R"({"message":"403"})"
                                        << GooglePlayConsoleSetupViewModel::unreachableText;
        QTest::newRow("501") << "com.example.myapp" << 501 << R"({})" << GooglePlayConsoleSetupViewModel::unreachableText;
    }
    void googlePlayFailures()
    {
        QFETCH(QString, package);
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(QString, error);
        if (status)
            fx.service->script("auth", "POST", "/oauth/play-key-setup", status, Json::parse(reply.toUtf8()));
        GooglePlayConsoleSetupViewModel vm;
        vm.loadKeyBytes(QStringLiteral("k.json"), serviceAccountJson().toUtf8());
        vm.setPackageName(package);
        runToEnd(vm, [&] { vm.submit(); });
        QCOMPARE(vm.errorMessage(), error);
    }

    void razorpay()
    {
        ConsoleCapture console;
        RazorpayByokSetupViewModel vm;
        QSignalSpy finished(&vm, &ConnectorWizardViewModel::finished);
        vm.go(1);
        vm.setKeyId(QStringLiteral(" ") + kRazorpayId + QStringLiteral("  "));
        vm.setKeySecret(QStringLiteral("\t") + kRazorpaySecret);
        QVERIFY(vm.canSubmit());
        runToEnd(vm, [&] {
            vm.submit();
            QVERIFY(vm.busy());
            QCOMPARE(vm.primaryLabel(), QStringLiteral("Checking…"));
            QVERIFY(!vm.canSubmit());
        });
        QCOMPARE(vm.errorMessage(), QString());
        QCOMPARE(vm.step(), 2);
        QCOMPARE(vm.savedKeyId(), kRazorpayId);
        const auto sent = requestsTo(*fx.service, "POST", "/oauth/razorpay/byok");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0]["body"].dump(),
                 (ordered_json{{"keyId", kRazorpayId.toStdString()}, {"keySecret", journalMask(kRazorpaySecret).toStdString()}}
                      .dump()));
        vm.finish();
        QCOMPARE(finished.count(), 1);
        QVERIFY(providerConnected(QStringLiteral("razorpay")));
        verifyNoSecretKept({kRazorpaySecret, kRazorpayId});
    }

    void razorpayFailures_data()
    {
        QTest::addColumn<QString>("keyId");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("error");
        QTest::newRow("keys Razorpay refuses") << "rzp_test_short" << 0 << QString()
                                               << "Those keys didn't authenticate against Razorpay. Double-check you copied both "
                                                  "the Key ID and the Key Secret exactly.";
        QTest::newRow("unreachable") << kRazorpayId << 200 << R"({"status":"error","message":"razorpay_unreachable"})"
                                     << "I couldn't reach Razorpay right now. Try again in a minute.";
        QTest::newRow("upstream error as a 502") << kRazorpayId << 502 << R"({"message":"razorpay_upstream_error"})"
                                                 << "I couldn't reach Razorpay right now. Try again in a minute.";
        QTest::newRow("no message") << kRazorpayId << 200 << R"({"status":"error"})"
                                    << "razorpay_byok_failed";
        QTest::newRow("not an object") << kRazorpayId << 200 << R"("success")"
                                       << "razorpay_byok_failed";
        QTest::newRow("blank, as the service says") << kRazorpayId << 400 << R"({"message":"missing_credentials"})"
                                                    << "Key ID or Key Secret was blank.";
        QTest::newRow("any other message") << kRazorpayId << 200 << R"({"status":"error","message":"Exception: Exception: x"})"
                                           << "Exception: Exception: x";
    }
    void razorpayFailures()
    {
        QFETCH(QString, keyId);
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(QString, error);
        if (status)
            fx.service->script("auth", "POST", "/oauth/razorpay/byok", status, Json::parse(reply.toUtf8()));
        RazorpayByokSetupViewModel vm;
        vm.go(1);
        vm.setKeyId(keyId);
        vm.setKeySecret(kRazorpaySecret);
        runToEnd(vm, [&] { vm.submit(); });
        QCOMPARE(vm.errorMessage(), error);
        QCOMPARE(vm.step(), 1);
        QCOMPARE(vm.keyId(), keyId);  // kept as typed
        QCOMPARE(vm.savedKeyId(), QStringLiteral("-"));
    }

    void apiKeys_data()
    {
        QTest::addColumn<QString>("member");
        QTest::newRow("openai") << "openai";
        QTest::newRow("azure_openai") << "azure_openai";
        QTest::newRow("alohaa") << "alohaa";
        QTest::newRow("bolna") << "bolna";
        QTest::newRow("heygen") << "heygen";
    }
    void apiKeys()
    {
        QFETCH(QString, member);
        ConsoleCapture console;
        const QString key = QStringLiteral("sk-test-") + member + QStringLiteral("-9f8e7d6c5b4a");
        ApiKeySetupViewModel vm;
        vm.setMember(member);
        vm.go(1);
        vm.setApiKey(QStringLiteral("  ") + key + QStringLiteral(" "));
        vm.setEndpoint(QStringLiteral(" https://demo.openai.azure.com/ "));
        runToEnd(vm, [&] {
            vm.submit();
            QCOMPARE(vm.primaryLabel(), QStringLiteral("Saving…"));
        });
        QCOMPARE(vm.errorMessage(), QString());
        QCOMPARE(vm.step(), 2);
        const auto sent = requestsTo(*fx.service, "POST", "/user-connections");
        QCOMPARE(sent.size(), 1);
        auto expected = ApiKeySetupViewModel::saveBody(*ApiKeySetupViewModel::memberFor(member), key,
                                                       QStringLiteral("https://demo.openai.azure.com/"));
        expected["credentials"]["apiKey"] = journalMask(key).toStdString();
        QCOMPARE(sent[0]["body"].dump(), expected.dump());
        QCOMPARE(sent[0]["body"]["credentials"]["apiKey"], journalMask(key).toStdString());
        QVERIFY(providerConnected(member));
        verifyNoSecretKept({key});
    }

    void apiKeyFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("error");
        QTest::newRow("status ok") << 200 << R"({"status":"ok"})"
                                   << "bolna_save_failed";
        QTest::newRow("a service message") << 200 << R"({"status":"error","message":"Exception: key revoked"})"
                                           << "Exception: key revoked";
        QTest::newRow("an array") << 200 << R"([])"
                                  << "bolna_save_failed";
        QTest::newRow("a failed request") << 503 << R"({"message":"Exception: down"})"
                                          << "The service ran into a problem. Try again in a minute: down";
    }
    void apiKeyFailures()
    {
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(QString, error);
        fx.service->script("api", "POST", "/user-connections", status, Json::parse(reply.toUtf8()));
        ApiKeySetupViewModel vm;
        vm.setMember(QStringLiteral("bolna"));
        vm.go(1);
        vm.setApiKey(QStringLiteral("bn-key"));
        runToEnd(vm, [&] { vm.submit(); });
        QCOMPARE(vm.errorMessage(), error);
        QCOMPARE(vm.step(), 1);
        QVERIFY(!providerConnected(QStringLiteral("bolna")));
    }

    // The service checks the body as the real one does.
    void userConnectionChecks_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("unknown provider")
            << R"({"provider":"acme","purpose":"VOICE","authType":"API_KEY","credentials":{"apiKey":"k"}})" << 400;
        QTest::newRow("wrong purpose")
            << R"({"provider":"bolna","purpose":"IMAGE_GEN","authType":"API_KEY","credentials":{"apiKey":"k"}})" << 400;
        QTest::newRow("blank key")
            << R"({"provider":"bolna","purpose":"VOICE","authType":"API_KEY","credentials":{"apiKey":"  "}})" << 400;
        QTest::newRow("azure without endpoint")
            << R"({"provider":"azure_openai","purpose":"IMAGE_GEN","authType":"API_KEY","credentials":{"apiKey":"k"}})" << 400;
        QTest::newRow("azure over http")
            << R"({"provider":"azure_openai","purpose":"IMAGE_GEN","authType":"API_KEY","credentials":{"apiKey":"k"},)"
               R"("config":{"baseUrl":"http://x/"}})"
            << 400;
        QTest::newRow("accepted") << R"({"provider":"bolna","purpose":"VOICE","authType":"API_KEY","credentials":{"apiKey":"k"}})"
                                  << 201;
    }
    void userConnectionChecks()
    {
        QFETCH(QString, body);
        QFETCH(int, status);
        const auto reply = post(MicroserviceHost::api, "/user-connections", Json::parse(body.toUtf8()));
        QCOMPARE(reply.status, status);
    }

    // Left while the key is being saved (the rail asks nothing then), and the service turns it
    // down: the step's failure is told in a toast, or the account would read as connected.
    void aSaveRefusedAfterThePageIsLeftIsTold_data()
    {
        QTest::addColumn<bool>("razorpay");  // else an API key (Bolna)
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("toast");
        QTest::newRow("an API key refused") << false << 200 << R"({"status":"error","message":"Exception: key revoked"})"
                                            << "Not connected / Exception: key revoked";
        QTest::newRow("an API key, service down")
            << false << 503 << R"({"message":"Exception: down"})"
            << "Not connected / The service ran into a problem. Try again in a minute: down";
        QTest::newRow("Razorpay keys refused") << true << 200 << R"({"status":"error","message":"razorpay_unreachable"})"
                                               << "Not connected / I couldn't reach Razorpay right now. Try again in a minute.";
    }
    void aSaveRefusedAfterThePageIsLeftIsTold()
    {
        QFETCH(bool, razorpay);
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(QString, toast);
        struct Toasts : UserFeedback {
            QStringList shown;
            void toast(const QString& title, const QString& message, ToastVariant, int, QList<ToastAction>) override
            {
                shown << title + QStringLiteral(" / ") + message;
            }
            bool navigate(const QString&) override { return false; }
        } toasts;
        UserFeedback* before = &UserFeedback::current();
        UserFeedback::install(&toasts);
        const auto restore = qScopeGuard([before] { UserFeedback::install(before); });
        fx.service->script(ordered_json{{"role", razorpay ? "auth" : "api"},
                                        {"method", "POST"},
                                        {"path", razorpay ? "/oauth/razorpay/byok" : "/user-connections"},
                                        {"status", status},
                                        {"body", Json::parse(reply.toUtf8())},
                                        {"held", true}});
        std::unique_ptr<ConnectorWizardViewModel> page;
        if (razorpay) {
            auto vm = std::make_unique<RazorpayByokSetupViewModel>();
            vm->go(1);
            vm->setKeyId(kRazorpayId);
            vm->setKeySecret(kRazorpaySecret);
            vm->submit();
            page = std::move(vm);
        } else {
            auto vm = std::make_unique<ApiKeySetupViewModel>();
            vm->setMember(QStringLiteral("bolna"));
            vm->go(1);
            vm->setApiKey(QStringLiteral("bn-key"));
            vm->submit();
            page = std::move(vm);
        }
        QTRY_COMPARE_WITH_TIMEOUT(fx.service->heldCount(), 1, 10000);
        QVERIFY(!page->hasUnsavedChanges());  // leaving asks nothing while the save is out
        page.reset();
        QCOMPARE(fx.service->releaseHeld(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(toasts.shown, (QStringList{toast}), 10000);
    }

    // A package name past what Android takes is refused as too long, however long: the service
    // stays up to answer it.
    void playPackageNameLimit_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("status");
        QTest::newRow("the longest taken") << 255 << 403;  // well formed, not one the account sees
        QTest::newRow("one more") << 256 << 400;
        QTest::newRow("some thousands") << 90000 << 400;
    }
    void playPackageNameLimit()
    {
        QFETCH(int, length);
        const std::string package = "com." + std::string(size_t(length) - 4, 'a');
        const auto reply = post(MicroserviceHost::auth, "/oauth/play-key-setup",
                                ordered_json{{"jsonKey", serviceAccountJson().toStdString()}, {"packageName", package}});
        QTEST(reply.status, "status");
    }

    // The page closes while the check is out: its answer, when it comes, changes nothing.
    void closedWhileChecking()
    {
        fx.service->script("auth", "POST", "/oauth/razorpay/byok", 200, ordered_json{{"status", "success"}}, 1, 400);
        QSignalSpy replies(&DioClient::instance().network(), &QNetworkAccessManager::finished);
        auto* vm = new RazorpayByokSetupViewModel;
        QSignalSpy finished(vm, &ConnectorWizardViewModel::finished);
        vm->go(1);
        vm->setKeyId(kRazorpayId);
        vm->setKeySecret(kRazorpaySecret);
        vm->submit();
        QTRY_COMPARE(requestsTo(*fx.service, "POST", "/oauth/razorpay/byok").size(), 1);
        delete vm;
        QTRY_VERIFY_WITH_TIMEOUT(replies.count() >= 1, 10000);
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 0);
    }
};

APP_TEST_CLASS(ConnectorWizardRulesTest)
APP_TEST_CLASS(ConnectorWizardFlowsTest)

#include "test_connector_wizards.moc"
