// Dictation latency: from the first audio chunk of a spoken sentence leaving the capture to the
// first partial text, through the dictation service and the local service's recogniser, against
// a bare WebSocket sending the same chunks at the same pace to the same endpoint. The two
// alternate; the ratio of their medians is printed last. Figures only, never pass or fail.
#include "build_paths.h"
#include "config/brand_config.h"
#include "config/env_config.h"
#include "fed_audio_capture.h"
#include "local_service_fixture.h"
#include "services/transcription_service.h"
#include "speech_audio.h"
#include "test_env.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Takes the string by value, so the coroutine frame holds its own copy however long the task
// lives.
QCoro::Task<std::optional<QString>> token(QString t) { co_return t; }

// Runs the event loop in slices of up to 5 ms until done() holds or the time is up. Socket
// messages, timers and signals are delivered only while this runs. It does not report which of the
// two ended it, so callers look at their own state afterwards.
void spin(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Works on a copy, so the caller's figures stay in round order.
double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    // With an even count this is the upper of the two middle values: for 4 figures, index 2, the
    // third smallest.
    return v[v.size() / 2];
}

// Through the app's dictation service.
double viaService(const QString& tok, const QByteArray& pcm)
{
    // The raw pointer is taken before ownership moves into the service; it is used only while the
    // service is alive.
    auto c = std::make_unique<FedAudioCapture>();
    FedAudioCapture* capture = c.get();
    TranscriptionService service(std::move(c));
    service.setTokenSource([tok] { return token(tok); });
    service.start();
    spin([&] { return service.state() == TranscriptionService::State::recording; }, 6000);
    QElapsedTimer clock;
    // -1 means no partial text yet, and is also what the caller gets if none ever comes.
    qint64 partialAt = -1;
    QObject::connect(&service, &TranscriptionService::changed, [&] {
        if (partialAt < 0 && !service.liveTranscript().isEmpty())
            partialAt = clock.elapsed();
    });
    // Started only after the wait for recording, so fetching the token and connecting stay out of
    // the figure.
    clock.start();
    capture->playRealTime(pcm);
    spin([&] { return partialAt >= 0 || !capture->playing(); }, 15000);
    service.stop();
    // Lets the session wind down before the service is destroyed and the next measurement begins.
    spin([&] { return service.state() == TranscriptionService::State::idle; }, 5000);
    return double(partialAt);
}

// A bare socket: the same URL, the same chunks every 100 ms, the first "partial" it receives.
double viaBareSocket(const QString& tok, const QByteArray& pcm)
{
    QWebSocket ws;
    bool ready = false;
    qint64 partialAt = -1;
    QElapsedTimer clock;
    QObject::connect(&ws, &QWebSocket::textMessageReceived, [&](const QString& m) {
        if (m.contains(QLatin1String("\"ready\"")))
            ready = true;
        else if (partialAt < 0 && m.contains(QLatin1String("\"partial\"")))
            partialAt = clock.elapsed();
    });
    ws.open(TranscriptionService::socketUrl(EnvConfig::aiBaseUrl(), tok));
    spin([&] { return ready; }, 6000);
    QTimer pace;
    qsizetype at = 0;
    // Each tick sends one chunk, the last one possibly shorter. For 7000 bytes the ticks send
    // 3200, 3200 and 600, and the fourth stops the timer, which also ends the wait below.
    QObject::connect(&pace, &QTimer::timeout, [&] {
        if (at >= pcm.size()) {
            pace.stop();
            return;
        }
        ws.sendBinaryMessage(pcm.mid(at, 3200));
        at += 3200;
    });
    // The default coarse timer may be off by about 5%, which would disturb the 100 ms pace.
    pace.setTimerType(Qt::PreciseTimer);
    clock.start();
    pace.start(100);
    spin([&] { return partialAt >= 0 || !pace.isActive(); }, 15000);
    ws.sendTextMessage(QStringLiteral("{\"type\":\"stop\"}"));
    spin([&] { return ws.state() == QAbstractSocket::UnconnectedState; }, 5000);
    return double(partialAt);
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Five rounds by default; atoi gives 0 for text that is no number, which is raised to 1.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    if (qEnvironmentVariableIsEmpty("LOCAL_SERVICE_BIN"))
        qputenv("LOCAL_SERVICE_BIN", build_paths::localServiceBin);
    TestEnv env;
    auto service = LocalServiceFixture::startForBrand(QStringLiteral("mendara"));
    if (!service->isRunning()) {
        std::fprintf(stderr, "local service did not start: %s\n", qPrintable(service->errorString()));
        return 1;
    }
    // Synthesised once, so both paths send identical bytes in every round.
    const QByteArray pcm = speech_audio::spoken(QStringLiteral("see you tomorrow"));
    if (pcm.isEmpty()) {
        std::fprintf(stderr, "espeak-ng and sox are needed for the test speech\n");
        return 1;
    }
    const QString tok = service->issueToken(QStringLiteral("usr-mendara-owner"), QStringLiteral("mendara"));
    std::vector<double> dictation, bare;
    for (int i = 0; i < rounds; ++i) {
        dictation.push_back(viaService(tok, pcm));
        bare.push_back(viaBareSocket(tok, pcm));
        std::printf("round %d: dictation service %.0f ms, bare socket %.0f ms\n", i + 1, dictation.back(), bare.back());
    }
    const double a = median(dictation), b = median(bare);
    std::printf("capture to first partial text, median of %d: dictation service %.0f ms, bare socket %.0f ms\n", rounds, a, b);
    // Above 1 the service is slower: 300 ms against 250 ms prints 1.200. A bare median of zero or
    // below prints -1 instead of dividing.
    std::printf("ratio dictation service / bare socket: %.3f\n", b > 0 ? a / b : -1.0);
    return 0;
}
