/*
 * Writes through Qt's info log, with noquote() keeping quotes and escapes out.
 */
#include "utils/debug_print.h"

#include <QDebug>

void debugPrint(const QString& line) { qInfo().noquote() << line; }
