#pragma once
// Browser sign-ins held with the browser out: after hold(), every sign-in the app starts waits
// until releaseWith() answers it with that query on the app's callback, so a test sees a page
// while it connects and ends the attempt (allowed, refused) when it chooses, never on a timer.
#include "held_answer.h"
#include "services/oauth_connection_service.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#ifndef Q_MOC_RUN  // moc has nothing to read here, and trips over the standard <concepts>

class HeldConnections {
public:
    void hold()
    {
        OAuthConnectionService::webAuthenticate = [this](QUrl, QString scheme) -> QCoro::Task<QUrl> {
            co_await _held;
            co_return QUrl(scheme + QStringLiteral("://oauth/connect?") + _query);
        };
    }
    // Answers the sign-ins waiting now (each goes on inside this call); a later one waits for the
    // next release.
    void releaseWith(const QString& query)
    {
        _query = query;
        _held.release();
        _held.hold();
    }

private:
    QString _query;
    apptest::HeldAnswer _held;
};
#endif
