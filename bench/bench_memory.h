#pragma once
// This process's resident memory, for the benches that report it: Qt Core alone, so that a bench
// built without the scene support includes it too.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace bench {

// The resident set in kB (from /proc/self/statm, in 4 kB pages); -1 when it cannot be read.
inline long residentKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * 4 : -1;
}

}  // namespace bench
