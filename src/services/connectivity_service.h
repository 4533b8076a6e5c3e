#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>

// Watches the machine's connectivity. Where the platform has no connectivity backend (headless
// Linux), the reading is unavailable and counts as connected.
class ConnectivityService : public QObject {
    Q_OBJECT
public:
    static ConnectivityService& instance();
    QCoro::Task<void> init();
    bool isDisconnected() const { return _isDisconnected; }

    // Disconnected when the reading is empty or every kind is "none".
    static bool isDisconnectedReading(const QStringList& kinds);
    // Applies a reading as a change notification does (also the test entry point).
    void applyReading(const QStringList& kinds);

signals:
    void connectivityChanged(bool disconnected);

private:
    ConnectivityService() = default;
    QStringList currentReading() const;
    bool _isDisconnected = false;
    bool _monitoring = false;
};
