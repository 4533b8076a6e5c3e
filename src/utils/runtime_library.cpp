#include "utils/runtime_library.h"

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
