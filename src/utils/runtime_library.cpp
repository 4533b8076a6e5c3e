#include "utils/runtime_library.h"

#include <QCoreApplication>
#include <QDebug>

QString RuntimeLibrary::besideExecutable(const char* moduleName)
{
#ifdef Q_OS_WIN
    const QLatin1String suffix(".dll");
#else
    const QLatin1String suffix(".so");
#endif
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(moduleName) + suffix;
}

RuntimeLibrary::RuntimeLibrary(const QStringList& fileNames)
{
    QStringList failures;
    for (const QString& name : fileNames) {
        _library.setFileName(name);
        if (_library.load()) {
            _error.clear();
            return;
        }
        failures << _library.errorString();
    }
    _error = failures.isEmpty() ? QStringLiteral("no library named") : failures.join(QStringLiteral("; "));
}

void RuntimeLibrary::warnIfMissing(const char* what) const
{
    if (!_error.isEmpty())
        qWarning().noquote() << what << _error;
}
