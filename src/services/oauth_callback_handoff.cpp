#include "services/oauth_callback_handoff.h"

#include "config/brand_config.h"
#include "utils/debug_print.h"
#include "services/browser_connection_window.h"
#include "services/oauth_sign_in_service.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QUrlQuery>

namespace {
constexpr qint64 kMaxUrlBytes = 64 * 1024;
}

OAuthCallbackHandoff& OAuthCallbackHandoff::instance()
{
    static OAuthCallbackHandoff handoff;
    return handoff;
}

std::optional<QUrl> OAuthCallbackHandoff::callbackFromArguments(const QStringList& arguments)
{
    const QString prefix = BrandConfig::callbackUrlScheme() + QLatin1Char(':');
    for (const QString& arg : arguments.mid(1))
        if (arg.startsWith(prefix, Qt::CaseInsensitive))
            return QUrl(arg);
    return std::nullopt;
}

QString OAuthCallbackHandoff::serverName()
{
    // Per brand and per user, so that two users of one machine never reach each other's app.
    const QString user = QDir::homePath();
    const QByteArray hash = QCryptographicHash::hash(user.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return BrandConfig::callbackUrlScheme() + QLatin1Char('-') + QString::fromLatin1(hash);
}

bool OAuthCallbackHandoff::forward(const QUrl& callback, const QString& name, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(callback.toEncoded() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

bool OAuthCallbackHandoff::handleStartup(const QStringList& arguments)
{
    const auto callback = callbackFromArguments(arguments);
    if (callback && forward(*callback)) {
        debugPrint(QStringLiteral("[OAuthHandoff] Sign-in callback passed to the running app"));
        return true;
    }
    listen();
    if (callback)
        deliver(*callback);
    return false;
}

bool OAuthCallbackHandoff::listen(const QString& name)
{
    if (_server)
        return true;
    _server = new QLocalServer(this);
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!_server->listen(name)) {
        // A socket left behind by a crashed instance: nobody answers on it, so it can go.
        QLocalServer::removeServer(name);
        if (!_server->listen(name)) {
            debugPrint(QStringLiteral("[OAuthHandoff] Could not listen for sign-in callbacks: ") + _server->errorString());
            delete _server;
            _server = nullptr;
            return false;
        }
    }
    connect(_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = _server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (socket->bytesAvailable() > kMaxUrlBytes) {
                    socket->abort();
                    return;
                }
                while (socket->canReadLine()) {
                    const QByteArray line = socket->readLine().trimmed();
                    if (!line.isEmpty())
                        deliver(QUrl::fromEncoded(line));
                }
            });
        }
    });
    return true;
}

void OAuthCallbackHandoff::stop()
{
    if (_server) {
        _server->close();
        delete _server;
        _server = nullptr;
    }
}

void OAuthCallbackHandoff::deliver(const QUrl& url)
{
    emit received(url);
    if (_sink)
        return _sink(url);
    routeCallback(url);
}

bool OAuthCallbackHandoff::routeCallback(const QUrl& url)
{
    // The URL carries tokens: only the fact of its arrival is logged. A callback with the pending
    // sign-in's state is the sign-in's; any other ends the one browser connection waiting; with
    // neither waiting it is dropped.
    auto& signIn = OAuthSignInService::instance();
    const QString state = QUrlQuery(url).queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    auto& connection = BrowserConnectionWindow::instance();
    if (signIn.isPending() && (signIn.expectsState(state) || !connection.isPending())) {
        debugPrint(QStringLiteral("[OAuthHandoff] Sign-in callback received"));
        return signIn.deliverCallback(url);
    }
    if (connection.isPending()) {
        debugPrint(QStringLiteral("[OAuthHandoff] Connection callback received"));
        return connection.deliver(url);
    }
    return false;
}

bool registerCallbackScheme(const QString& executablePath, const QString& applicationsDir)
{
    const QString scheme = BrandConfig::callbackUrlScheme();
#ifdef Q_OS_WIN
    Q_UNUSED(applicationsDir);
    QSettings classes(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\") + scheme, QSettings::NativeFormat);
    const QString command = QLatin1Char('"') + QDir::toNativeSeparators(executablePath) + QStringLiteral("\" \"%1\"");
    if (classes.value(QStringLiteral("shell/open/command/Default")).toString() == command)
        return true;
    classes.setValue(QStringLiteral("Default"), QStringLiteral("URL:") + scheme + QStringLiteral(" Protocol"));
    classes.setValue(QStringLiteral("URL Protocol"), QString());
    classes.setValue(QStringLiteral("shell/open/command/Default"), command);
    classes.sync();
    return classes.status() == QSettings::NoError;
#else
    const QString dir = applicationsDir.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)
                                                  : applicationsDir;
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return false;
    const QString fileName = scheme + QStringLiteral("-handler.desktop");
    // Exec quoting: the path in double quotes with its specials escaped; %u is the URL.
    QString quoted = executablePath;
    for (const char c : {'\\', '"', '`', '$'})
        quoted.replace(QLatin1Char(c), QStringLiteral("\\") + QLatin1Char(c));
    const QByteArray content = QStringLiteral(
                                   "[Desktop Entry]\nType=Application\nName=%1\nExec=\"%2\" %u\nNoDisplay=true\nTerminal=false\n"
                                   "MimeType=x-scheme-handler/%3;\n")
                                   .arg(BrandConfig::appName(), quoted, scheme)
                                   .toUtf8();
    QFile file(dir + QLatin1Char('/') + fileName);
    if (file.open(QIODevice::ReadOnly) && file.readAll() == content)
        return true;
    file.close();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return false;
    file.close();
    // Make it the handler of the scheme; the program may be absent on a bare system.
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!xdgMime.isEmpty() && applicationsDir.isEmpty())
        QProcess::startDetached(xdgMime, {QStringLiteral("default"), fileName, QStringLiteral("x-scheme-handler/") + scheme});
    return true;
#endif
}
