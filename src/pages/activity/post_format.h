#pragma once
// The post list's time texts for its views (formatting glue), read against the app's clock.
#include "pages/activity/social_posts.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class PostFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit PostFormat(QObject* parent = nullptr) : QObject(parent) {}
    // A player's milliseconds come as a real (QML cannot hold 64-bit integers).
    Q_INVOKABLE QString formatDuration(double ms) const { return SocialPosts::formatDuration(qint64(ms)); }
};
