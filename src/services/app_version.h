/*
 * Keeps the application's version and build number in static storage, filled by the first
 * initialize() call; until then the getters return empty strings and isInitialized() is false.
 */
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

class AppVersion {
public:
    static QCoro::Task<void> initialize();
    static QString version() { return _version; }
    static QString buildNumber() { return _buildNumber; }
    static bool isInitialized() { return _initialized; }
    // "v" + version + " (" + build + ")", or "" while the version is unknown.
    static QString displayString();

private:
    static inline QString _version;
    static inline QString _buildNumber;
    static inline bool _initialized = false;
};
