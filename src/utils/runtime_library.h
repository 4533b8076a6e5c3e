#pragma once
#include <QLibrary>
#include <QString>
#include <QStringList>

// A shared library opened on first use instead of at process start, for the media libraries
// (libmpv, FFmpeg) whose dependency closure is most of the app's libraries: linked at start,
// they cost every launch about a hundred milliseconds in the dynamic loader and tens of
// megabytes, for features most sessions never touch. Once opened it stays loaded for the life
// of the process, so the resolved functions stay valid.
class RuntimeLibrary {
public:
    // The library's file names on each platform, tried in order until one loads.
    explicit RuntimeLibrary(const QStringList& fileNames);

    // The file of one of the app's own modules, which sit beside the executable: its name without
    // the platform's suffix.
    static QString besideExecutable(const char* moduleName);

    bool isLoaded() const { return _library.isLoaded(); }
    // Why the library or one of its functions is missing; empty while everything resolved.
    QString errorString() const { return _error; }

    // Resolves one function into `fn`, typed by the library's own header. A missing function
    // leaves `fn` null and is reported by errorString().
    template <typename Fn>
    bool resolve(Fn*& fn, const char* symbol)
    {
        fn = reinterpret_cast<Fn*>(isLoaded() ? _library.resolve(symbol) : nullptr);
        if (!fn && _error.isEmpty())
            _error = isLoaded() ? QStringLiteral("%1 lacks %2").arg(_library.fileName(), QLatin1String(symbol))
                                : QStringLiteral("library not loaded");
        return fn != nullptr;
    }

    // As resolve(), for a function pointer type, and says on the log after `what` why the library
    // or the function is missing.
    template <typename FnPointer>
    FnPointer resolveOrWarn(const char* symbol, const char* what)
    {
        FnPointer fn = nullptr;
        resolve(fn, symbol);
        warnIfMissing(what);
        return fn;
    }

private:
    void warnIfMissing(const char* what) const;

    QLibrary _library;
    QString _error;
};
