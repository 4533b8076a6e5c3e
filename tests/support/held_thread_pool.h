#pragma once
// Holds the application's thread pool for a test: while it is held, work handed to the pool
// waits, so a test tells work done on the window's thread (it goes on) from work handed to the
// pool (it waits until the pool is let go).
#include <QCoreApplication>
#include <QSemaphore>
#include <QThreadPool>

namespace apptest {

class HeldThreadPool {
public:
    HeldThreadPool() : _pool(QThreadPool::globalInstance()), _maxThreads(_pool->maxThreadCount())
    {
        _pool->setMaxThreadCount(1);
        _pool->start([this] {
            _taken.release();
            _hold.acquire();
        });
        _taken.acquire();  // the pool's one thread is ours now
    }
    ~HeldThreadPool()
    {
        release();
        _pool->waitForDone();
        _pool->setMaxThreadCount(_maxThreads);
    }
    HeldThreadPool(const HeldThreadPool&) = delete;
    HeldThreadPool& operator=(const HeldThreadPool&) = delete;

    void release()
    {
        if (_released)
            return;
        _released = true;
        _hold.release();
    }

private:
    QThreadPool* _pool;
    int _maxThreads;
    QSemaphore _taken;
    QSemaphore _hold;
    bool _released = false;
};

// Lets the event loop turn `turns` times without waiting: enough to run any chain of events the
// window's thread would post itself, and nothing that waits on another thread.
inline void turnEventLoop(int turns = 50)
{
    for (int i = 0; i < turns; ++i)
        QCoreApplication::processEvents();
}

}  // namespace apptest
