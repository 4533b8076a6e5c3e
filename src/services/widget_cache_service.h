#pragma once
// Keeps the dashboard usable before the event stream answers: the latest data of every module
// with a time-to-live and the server's content hash, and the widgets the user dismissed with the
// module's hash at that moment. Two boxes of the box store, "widget_cache" and
// "dismissed_widgets".
//
// Entries belong to the signed-in account and the team it acts in, and module entries also to
// the operated subject they were streamed for: another person on the same machine, another team
// or another subject never reads them. Sign-out removes both boxes' entries.
#include "models/json_reader.h"
#include "services/box_store.h"
#include "utils/app_clock.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

struct CacheEntry {
    ordered_json data = ordered_json::object();
    QDateTime cachedAt;  // local time
    QString hash;
    QDateTime computedAt;
    int ttlMinutes = 10;

    bool isExpired(const QDateTime& now) const { return now > cachedAt.addSecs(qint64(ttlMinutes) * 60); }
    ordered_json toJson() const;
    // Throws Json::FormatError for an entry that cannot be used.
    static CacheEntry fromJson(const ordered_json& j);
};

class WidgetCacheService {
public:
    WidgetCacheService();

    // Seconds a module's entry lives: the fixed table, 600 for every other module.
    static int ttlSecondsFor(const QString& moduleId);

    QCoro::Task<void> initialize();
    bool isInitialized() const { return _initialized; }
    QCoro::Task<void> saveModuleData(QString moduleId, ordered_json data, QDateTime computedAt, QString hash);
    QCoro::Task<QMap<QString, ordered_json>> getAllValidModules();
    QCoro::Task<std::optional<QString>> getModuleHash(QString moduleId);
    QCoro::Task<QHash<QString, QString>> getDismissedWidgetsWithHashes();
    QCoro::Task<void> addDismissedWidget(QString widgetId, std::optional<QString> hash);
    QCoro::Task<void> removeDismissedWidget(QString widgetId);
    // Removes every cached module entry (a team switch); dismissals stay.
    QCoro::Task<void> clearAll();
    // Sign-out: every entry of both boxes, whoever stored it.
    QCoro::Task<void> clearEverything();

    // The operated subject whose module entries are read and written (none: no subject).
    void setSubject(std::optional<QString> subjectId) { _subject = std::move(subjectId); }
    std::optional<QString> subject() const { return _subject; }

    // Who the entries belong to: the signed-in account and the team its requests act for (see
    // DelegatedLeader::forSession), by default.
    std::function<QString()> ownerKey;
    static QString defaultOwnerKey();
    // Tests fix "now"; an empty function restores the clock.
    std::function<QDateTime()> clock;

private:
    QDateTime _now() const { return clock ? clock() : AppClock::now(); }
    QString _owner() const { return ownerKey ? ownerKey() : defaultOwnerKey(); }
    QString _moduleKey(const QString& moduleId) const;
    void _ensureOpen();

    bool _initialized = false;
    Box _cache;
    Box _dismissed;
    std::optional<QString> _subject;
};
