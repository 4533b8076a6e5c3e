#pragma once
// Browser sign-ins held with the browser out: after hold(), every sign-in the app starts waits
// until releaseWith() answers it with that query on the app's callback, so a test sees a page
// while it connects and ends the attempt (allowed, refused) when it chooses, never on a timer.
#include "services/oauth_connection_service.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#ifndef Q_MOC_RUN  // moc has nothing to read here, and trips over the standard <concepts>
#include <coroutine>
#include <vector>

class HeldConnections {
public:
    HeldConnections() = default;
    HeldConnections(const HeldConnections&) = delete;
    HeldConnections& operator=(const HeldConnections&) = delete;

    void hold()
    {
        OAuthConnectionService::webAuthenticate = [this](QUrl, QString scheme) -> QCoro::Task<QUrl> {
            Released released{this};
            co_await released;
            co_return QUrl(scheme + QStringLiteral("://oauth/connect?") + _query);
        };
    }
    // Answers the sign-ins waiting now (each goes on inside this call); a later one waits for the
    // next release.
    void releaseWith(const QString& query)
    {
        _query = query;
        auto waiting = std::move(_waiting);
        _waiting.clear();
        for (auto h : waiting)
            h.resume();
    }

private:
    struct Released {
        HeldConnections* held;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) { held->_waiting.push_back(h); }
        void await_resume() const noexcept {}
    };
    QString _query;
    std::vector<std::coroutine_handle<>> _waiting;
};
#endif
