#pragma once
// The files a QML engine loads while one of these is alive: the engine's import log
// ("qt.qml.import") is switched on and its lines kept, from whichever thread loads them, instead of
// printed. Lines of every other category go on to the handler that was there before. One at a time.
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>
#include <cstring>

namespace apptest {

class ImportLog {
public:
    ImportLog()
    {
        _current = this;
        _previous = qInstallMessageHandler(&ImportLog::handle);
        QLoggingCategory::setFilterRules(QStringLiteral("qt.qml.import.debug=true"));
    }
    ~ImportLog()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(_previous);
        _current = nullptr;
    }
    ImportLog(const ImportLog&) = delete;
    ImportLog& operator=(const ImportLog&) = delete;

    QStringList lines() const
    {
        QMutexLocker lock(&_mutex);
        return _lines;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        ImportLog* log = _current;
        if (log && context.category && std::strcmp(context.category, "qt.qml.import") == 0) {
            QMutexLocker lock(&log->_mutex);
            log->_lines << message;
            return;
        }
        if (log && log->_previous)
            log->_previous(type, context, message);
    }

    static inline ImportLog* _current = nullptr;
    QtMessageHandler _previous = nullptr;
    mutable QMutex _mutex;
    QStringList _lines;
};

}  // namespace apptest
