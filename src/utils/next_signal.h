#pragma once
// Waiting in a coroutine for a sender's next signal of no arguments.
//
// QCoro's own wait resumes through one queued call per emission: a signal told twice before the
// event loop runs (a row put back and its busy mark cleared in one go) resumed the finished wait
// a second time, from freed memory. Here the emissions are gathered onto a single-shot relay, so
// the wait resumes once however often the signal came.
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>

template <typename Sender>
QCoro::Task<void> nextSignal(Sender* sender, void (Sender::*signal)())
{
    QTimer relay;
    relay.setSingleShot(true);
    relay.setInterval(0);
    QObject::connect(sender, signal, &relay, [&relay] {
        if (!relay.isActive())
            relay.start();
    });
    co_await qCoro(&relay, &QTimer::timeout);
}
