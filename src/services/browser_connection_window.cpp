/*
 * Opens a connection page in the external browser and suspends the caller until a callback link
 * arrives, the user cancels, a newer connection takes over or the time runs out. Those four
 * outcomes go through end(), which marks the attempt's Waiting record and emits _ended to wake
 * authenticate. _waiting is the current attempt, but each authenticate call also holds its own
 * record, so a replaced one still learns its outcome. beginConnection belongs before the setup of
 * a connection, as it drops a cancel remembered from earlier.
 */
#include "services/browser_connection_window.h"

#include "services/external_link_opener.h"
#include "utils/next_signal.h"

#include <QCoro/QCoroSignal>
#include <QTimer>
#include <QUrlQuery>
#include <stdexcept>
#include <utility>

BrowserConnectionWindow& BrowserConnectionWindow::instance()
{
    static BrowserConnectionWindow window;
    return window;
}

void BrowserConnectionWindow::end(std::shared_ptr<Waiting> waiting, End how)
{
    // The first outcome wins: a timeout after a callback changes nothing.
    if (!waiting || waiting->end != End::none)
        return;
    waiting->end = how;
    emit _ended();
}

QCoro::Task<QUrl> BrowserConnectionWindow::authenticate(QUrl url, QString callbackScheme, QString connectionToken)
{
    // The exchange clears the flag as it reads it, so one early cancel stops one attempt.
    if (std::exchange(_cancelBeforeOpen, false))
        throw std::runtime_error("CANCELED: the connection was cancelled");
    // A window still waiting is one the user left in the browser: this newer connection is the one
    // the user means now.
    end(_waiting, End::replaced);
    const auto me = std::make_shared<Waiting>();
    me->scheme = callbackScheme;
    me->token = connectionToken;
    _waiting = me;
    emit pendingChanged();

    QTimer limit;
    limit.setSingleShot(true);
    const auto link = connect(&limit, &QTimer::timeout, this, [this, me] { end(me, End::timedOut); });
    limit.start(_timeoutMs);
    // The record is in place before the browser opens, and the loop tests end before it waits, so
    // an outcome reached during open() is not missed.
    const bool opened = ExternalLinkOpener::current().open(url);
    // _ended is shared by every window: wake until this one's end is known.
    while (opened && me->end == End::none)
        co_await nextSignal(this, &BrowserConnectionWindow::_ended);
    disconnect(link);
    // After a replacement _waiting may already hold the newer attempt, which must stay pending.
    if (_waiting == me) {
        _waiting.reset();
        emit pendingChanged();
    }
    if (!opened)
        throw std::runtime_error("the browser could not be opened");
    switch (me->end) {
    case End::cancelled: throw std::runtime_error("CANCELED: the connection was cancelled");
    case End::replaced: throw std::runtime_error("CANCELED: a newer connection replaced this one");
    case End::timedOut: throw std::runtime_error("CANCELED: no answer from the browser");
    case End::none:
    case End::callback: break;
    }
    co_return me->callback;
}

bool BrowserConnectionWindow::deliver(const QUrl& callback)
{
    if (!_waiting || _waiting->end != End::none || callback.scheme().compare(_waiting->scheme, Qt::CaseInsensitive) != 0)
        return false;
    const QUrlQuery query(callback);
    const QString token = query.queryItemValue(QStringLiteral("connectionToken"), QUrl::FullyDecoded);
    if (query.hasQueryItem(QStringLiteral("connectionToken")) && !_waiting->token.isEmpty() && token != _waiting->token)
        return false;  // the answer of a window this connection replaced
    // Stored before end(), because the waiter that end() wakes reads it.
    _waiting->callback = callback;
    end(_waiting, End::callback);
    return true;
}

void BrowserConnectionWindow::cancel()
{
    if (!_waiting) {
        _cancelBeforeOpen = true;  // pressed while the connection was still being set up
        return;
    }
    end(_waiting, End::cancelled);
}

void BrowserConnectionWindow::beginConnection() { _cancelBeforeOpen = false; }
