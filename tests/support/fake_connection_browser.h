#pragma once
// The system browser of a browser connection, for tests: it records every address the app hands
// it and, as the user would, opens the consent page on the local service, answers it (allow,
// decline, or "bare" for a provider that comes back without a word; "none" leaves the window
// open), follows the redirect, and hands the callback to the app as the operating system would.
#include "local_service_fixture.h"
#include "services/external_link_opener.h"
#include "services/oauth_callback_handoff.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUrl>

class FakeConnectionBrowser : public ExternalLinkOpener {
public:
    explicit FakeConnectionBrowser(LocalServiceFixture* service) : _service(service) { ExternalLinkOpener::install(this); }
    ~FakeConnectionBrowser() override { ExternalLinkOpener::install(nullptr); }
    FakeConnectionBrowser(const FakeConnectionBrowser&) = delete;
    FakeConnectionBrowser& operator=(const FakeConnectionBrowser&) = delete;

    QString decision = QStringLiteral("allow");
    QList<QUrl> opened;
    QStringList callbacks;  // where the consent page sent the browser

    bool open(const QUrl& url) override
    {
        opened << url;
        if (decision == QLatin1String("none"))
            return true;
        const auto reply = _service->browserSignIn(url, {{"decision", decision.toUtf8()}});
        const QString location = QString::fromUtf8(reply.header("Location"));
        callbacks << location;
        if (reply.status != 303 || location.isEmpty())
            return true;
        // The OS starts the app's second process, which hands the URL over: later, on the event loop.
        QTimer::singleShot(10, [location] { OAuthCallbackHandoff::routeCallback(QUrl(location)); });
        return true;
    }

private:
    LocalServiceFixture* _service;
};
