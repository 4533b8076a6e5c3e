#pragma once
// Makes what the views ask to be made asynchronously (a list's delegates in its cache, a card's
// tile behind an asynchronous loader) a few milliseconds at a time, at every turn of the event loop
// while there is any. Qt's own controller for a window that renders on the main thread makes them
// ten milliseconds at a time: a slice that lands in the same frame as that frame's own layout and
// paint then takes it past its 16 ms. A short slice fits beside them.
#include <QObject>
#include <QQmlIncubationController>

class SlicedIncubationController : public QObject, public QQmlIncubationController {
public:
    static constexpr int defaultSliceMs = 4;
    explicit SlicedIncubationController(int sliceMs = defaultSliceMs, QObject* parent = nullptr);
    int sliceMs() const { return _sliceMs; }
    // The slice length from now on (at least 1 ms).
    void setSliceMs(int sliceMs) { _sliceMs = qMax(1, sliceMs); }

protected:
    void incubatingObjectCountChanged(int count) override;
    void timerEvent(QTimerEvent* event) override;

private:
    int _sliceMs;
    int _timer = 0;
};
