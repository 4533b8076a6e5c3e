// The console is open to every user, so what it copies must never carry a secret: after a
// dictation over the local service's socket (its URL holds the access token) and a key pair
// committed to the local service (its body holds the secret), the console's "Copy all" text holds
// neither, while it does hold the dictation's lines.
#include "config/env_config.h"
#include "fed_audio_capture.h"
#include "services/connector_key_service.h"
#include "services/console_log_service.h"
#include "services/transcription_service.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "theme/shell/console_lines_model.h"
#include "wait_for.h"

#include <QtTest/QtTest>

namespace {
QCoro::Task<std::optional<QString>> givenToken(QString token) { co_return token; }
}  // namespace

class ConsoleSecretsTest : public QObject {
    Q_OBJECT
    SignedInService _s;

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(_s.start(&why), qPrintable(why));
        _s.signIn();
        ConsoleLogService::instance().initialize();
    }
    void cleanupTestCase()
    {
        // The other classes of this executable read a ring that nothing else writes.
        qInstallMessageHandler(nullptr);
        ConsoleLogService::instance().clear();
        EnvConfig::clearLocalPortOverrides();
        _s.stop();
    }

    void copyHoldsNoTokenOrKey()
    {
        ConsoleLogService::instance().clear();
        ConsoleLines lines;
        const QString token = _s.ownerToken();
        EnvConfig::overrideLocalPortsForTesting(_s.service->apiPort(), _s.service->authPort(), _s.service->smPort(),
                                                _s.service->aiPort());
        {
            auto capture = std::make_unique<FedAudioCapture>();
            TranscriptionService dictation(std::move(capture));
            dictation.setTokenSource([token] { return givenToken(token); });
            dictation.start();
            QTRY_COMPARE_WITH_TIMEOUT(dictation.state(), TranscriptionService::State::recording, 8000);
            dictation.stop();
            QTRY_VERIFY_WITH_TIMEOUT(dictation.state() == TranscriptionService::State::idle ||
                                         dictation.state() == TranscriptionService::State::error,
                                     10000);
        }
        const QString secret = QStringLiteral("Zq8RtY2uVw4Xk6Lm9Np3");
        const ordered_json answer = apptest::waitForOrThrow(
            ConnectorKeyService::razorpayByok(QStringLiteral("rzp_test_AbCdEfGh123456"), secret));
        QCOMPARE(answer.value("status", std::string()), std::string("success"));
        QCoreApplication::processEvents();
        const QString copied = lines.copyAll();
        QVERIFY2(copied.contains(QStringLiteral("transcribe"), Qt::CaseInsensitive), "the dictation's lines are in the console");
        QVERIFY2(!copied.contains(token), "the access token is masked");
        QVERIFY2(!copied.contains(secret), "the key secret is masked");
    }
};

APP_TEST_CLASS(ConsoleSecretsTest)
#include "test_console_secrets.moc"
