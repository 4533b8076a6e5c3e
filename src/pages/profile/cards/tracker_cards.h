#pragma once
// What the tracker cards read from a tracked item, for their QML: the social profile of a
// platform (card and header), and a news feed's name, address and chips.
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class TrackerCards : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QVariantMap profile(const QVariantMap& item, const QString& platform) const;
    Q_INVOKABLE QVariantList headerStats(const QVariantMap& item, const QString& platform) const;
    Q_INVOKABLE QString headerSubtitle(const QVariantMap& profile) const;
    Q_INVOKABLE bool needsToggle(const QString& description) const;
    // {"name" ("Unknown Feed" by default), "address", "feedType", "language"}: the first present
    // of "feedName"/"name", "feedUrl"/"url", "feedType"/"type", "feedLanguage"/"language".
    Q_INVOKABLE QVariantMap news(const QVariantMap& item) const;
};
