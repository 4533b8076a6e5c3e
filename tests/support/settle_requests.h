#pragma once
// Between cases that share the local service: a request the last case left in flight must not be
// answered after the next case has reset the service. Its token is then unknown, the 401 that
// follows ends the session, and the sign-out wipes the token the new case has just stored. Under
// load that answer can come late, so the requests are given a moment to end and the rest cancelled.
#include "services/dio_client.h"

#include "queued_work.h"

#include <QDeadlineTimer>
#include <QNetworkReply>
#include <QTest>

namespace apptest {

// The requests of the app's HTTP client that have not finished: none once every reply, answered
// or cut off, has come back.
inline QList<QNetworkReply*> unfinishedRequests()
{
    QList<QNetworkReply*> out;
    for (auto* reply : DioClient::instance().network().findChildren<QNetworkReply*>())
        if (!reply->isFinished())
            out << reply;
    return out;
}

// Waits until everything the app has asked so far has been answered and the steps queued behind
// those answers have run: a request a case must not see would be in the service's journal by
// then, and one still out would show here. The wait before "nothing more was asked".
inline bool waitUntilQuiet(int ms = 10000)
{
    return QTest::qWaitFor([] { return unfinishedRequests().isEmpty(); }, ms) && waitForQueuedWork(ms) &&
           unfinishedRequests().isEmpty();
}

// A request still being prepared when the last case ended (its token read, its headers set) has
// no reply yet: it goes out at the next turns of the loop, after the reset, with the old token. So
// the queued work is run and whatever it sends is given the grace and cut off too, until a round
// sends nothing more.
inline void settleRequests(int graceMs = 2000)
{
    for (int round = 0; round < 10; ++round) {
        // Past the grace the rest is cut off below: how the wait ended is not the question.
        static_cast<void>(QTest::qWaitFor([] { return unfinishedRequests().isEmpty(); }, round == 0 ? graceMs : 100));
        for (auto* reply : unfinishedRequests())
            reply->abort();
        QCoreApplication::processEvents();
        waitForQueuedWork();
        if (unfinishedRequests().isEmpty())
            return;
    }
}

}  // namespace apptest
