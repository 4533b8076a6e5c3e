#pragma once
// What the app printed to its console, as the console log service recorded it (once initialised).
#include "services/console_log_service.h"

#include <QString>
#include <QStringList>

namespace apptest {

// The recorded console lines that start with `prefix`, oldest first.
inline QStringList consoleLines(const QString& prefix)
{
    QStringList lines;
    for (const auto& e : ConsoleLogService::instance().logs())
        if (e.message.startsWith(prefix))
            lines << e.message;
    return lines;
}

}  // namespace apptest
