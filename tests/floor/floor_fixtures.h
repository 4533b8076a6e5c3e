#pragma once
// What the floor pages' tests share: an X server of their own (the web engine does not run on the
// offscreen platform), the demo media host on a loopback address of its own (its ports are fixed,
// so parallel suites each take a 127.0.0.N), and a wait that spins the event loop.
#include "config/env_config.h"
#include "xvfb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <functional>

namespace floortest {

inline bool waitUntil(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// Xvfb on a display of the floor's own range.
struct Xvfb : apptest::Xvfb {
    bool start() { return apptest::Xvfb::start(140, 200, QStringLiteral("1600x1000x24")); }
};

// The demo media host (DEMO_MEDIA_HOST_BIN) in test mode; EnvConfig points the pages at it.
class DemoMediaHost {
public:
    DemoMediaHost()
    {
        const QString binary = qEnvironmentVariable("DEMO_MEDIA_HOST_BIN");
        if (binary.isEmpty())
            return;
        // A 127.0.0.N of this run's own; another suite may hold one already.
        int n = 2 + int(QRandomGenerator::global()->bounded(240));
        for (int attempt = 0; attempt < 20 && !running; ++attempt, n = 2 + (n + 37) % 240) {
            const QString address = QStringLiteral("127.0.0.%1").arg(n);
            _process.setProcessChannelMode(QProcess::SeparateChannels);
            _process.start(binary, {QStringLiteral("--address"), address, QStringLiteral("--test-mode")});
            if (!_process.waitForStarted(5000))
                return;
            QByteArray out;
            QElapsedTimer t;
            t.start();
            while (!out.contains("ready") && _process.state() == QProcess::Running && t.elapsed() < 5000) {
                _process.waitForReadyRead(100);
                out += _process.readAllStandardOutput();
            }
            if (out.contains("ready")) {
                running = true;
                this->address = address;
                EnvConfig::overrideDemoMediaHostForTesting(address);
            } else {
                _process.kill();
                _process.waitForFinished();
            }
        }
    }
    ~DemoMediaHost()
    {
        EnvConfig::overrideDemoMediaHostForTesting({});
        if (_process.state() != QProcess::NotRunning) {
            _process.kill();
            _process.waitForFinished(3000);
        }
    }

    // A test hook on the metrics port: POST (with a body) or GET (without).
    QByteArray hook(const QString& path, const QByteArray& body = {}, bool post = true)
    {
        QNetworkAccessManager nam;
        QNetworkRequest request(
            QUrl(QStringLiteral("http://%1:%2%3").arg(address).arg(EnvConfig::demoMediaMetricsPort).arg(path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply* reply = post ? nam.post(request, body) : nam.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray answer = reply->readAll();
        reply->deleteLater();
        return answer;
    }
    void setMetrics(const QByteArray& json) { hook(QStringLiteral("/__test/metrics"), json); }
    void next(const QString& mode, int times = 1)
    {
        hook(QStringLiteral("/__test/next"), QStringLiteral(R"({"mode":"%1","times":%2})").arg(mode).arg(times).toUtf8());
    }
    void reset() { hook(QStringLiteral("/__test/reset"), "{}"); }
    // The requests the host received, oldest first: {port, method, target, headers}.
    QVariantList journal()
    {
        return QJsonDocument::fromJson(hook(QStringLiteral("/__test/journal"), {}, false)).toVariant().toList();
    }
    int metricsRequests()
    {
        int n = 0;
        for (const QVariant& e : journal())
            n += e.toMap().value(QStringLiteral("target")).toString() == QLatin1String("/api/metrics") ? 1 : 0;
        return n;
    }

    bool running = false;
    QString address;

private:
    QProcess _process;
};

// Whether the web engine can run here (the suite's main started an X server).
inline bool webEngineAvailable() { return qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("xcb"); }

}  // namespace floortest
