#pragma once
// The shared compact-number and relative-time texts.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// 999 → "999", 1500 → "1.5K", 2500000 → "2.5M" (one decimal).
QString formatCount(qint64 n);
// "Never" without a time; else "59s ago", "1m ago", "3h ago", "29d ago", "12mo ago", "2y ago".
QString formatRelativeTime(const std::optional<QDateTime>& time);
// The same against a given "now" (tests).
QString formatRelativeTime(const std::optional<QDateTime>& time, const QDateTime& now);

// The same texts for QML formatting glue.
class FormatUtils : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit FormatUtils(QObject* parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE QString formatCount(qint64 n) const { return ::formatCount(n); }
    // No date (JavaScript null or undefined, or an invalid one) gives "Never".
    Q_INVOKABLE QString formatRelativeTime(const QVariant& time) const
    {
        const QDateTime t = time.isNull() ? QDateTime() : time.toDateTime();
        return ::formatRelativeTime(t.isValid() ? std::optional<QDateTime>(t) : std::nullopt);
    }
};
