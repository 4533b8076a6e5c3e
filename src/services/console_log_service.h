#pragma once
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVector>

#include "utils/debug_print.h"

enum class LogLevel { debug, info, warning, error };
QString logLevelLabel(LogLevel level);  // "DBG", "INF", "WRN", "ERR"

struct ConsoleLogEntry {
    QString message;
    LogLevel level = LogLevel::info;
    QDateTime timestamp;
};

// In-memory ring of the most recent console lines. Once initialised it records every line
// printed in the process, Qt's own messages included, and forwards them to the previous handler.
class ConsoleLogService : public QObject {
    Q_OBJECT
public:
    static constexpr int maxEntries = 2000;
    static ConsoleLogService& instance();

    void initialize();
    bool isCapturing() const { return _capturing; }

    void log(const QString& text, LogLevel level);
    void info(const QString& text) { log(text, LogLevel::info); }
    void warn(const QString& text) { log(text, LogLevel::warning); }
    void error(const QString& text) { log(text, LogLevel::error); }

    QVector<ConsoleLogEntry> logs() const { return _entries; }
    void clear() { _entries.clear(); }

    // Used by the capture; records the bare line.
    void record(const QString& text, LogLevel level);

signals:
    // The broadcast stream: only entries recorded after a listener connected.
    void entryAdded(const ConsoleLogEntry& entry);

private:
    ConsoleLogService() = default;
    QVector<ConsoleLogEntry> _entries;
    bool _capturing = false;
};
