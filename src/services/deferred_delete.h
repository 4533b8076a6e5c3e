#pragma once
// Owns a QObject that may still be inside one of its own signal emissions when its owner lets go
// (a relay whose signal resumes the coroutine holding it): it is deleted on the next turn of the
// event loop instead of under its own feet.
#include <QObject>
#include <memory>

struct DeferredDelete {
    void operator()(QObject* o) const
    {
        if (o)
            o->deleteLater();
    }
};

template <typename T>
using DeferredPtr = std::unique_ptr<T, DeferredDelete>;

template <typename T>
DeferredPtr<T> makeDeferred()
{
    return DeferredPtr<T>(new T());
}
