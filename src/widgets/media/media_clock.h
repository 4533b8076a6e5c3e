#pragma once
// The media viewer's video clock: "position / duration" read from a player. A player's times are
// 64-bit, which QML bindings cannot type, so the view shows this text instead of reading them.
#include "core/qml_properties.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class MediaClock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Any object with "position" and "duration" in milliseconds and their qint64 change signals
    // (a MediaPlayer).
    WRITE_PROPERTY(QObject*, player, setPlayer, playerChanged, _player)
    COMPUTED_PROPERTY(QString, text, changed)
    // The two times as milliseconds in a real (what a QML binding can hold), for views that lay
    // the position and the duration out apart.
    READ_PROPERTY(double, positionMs, changed, double(_positionMs))
    READ_PROPERTY(double, durationMs, changed, double(_durationMs))
public:
    explicit MediaClock(QObject* parent = nullptr) : QObject(parent) {}

    void setPlayer(QObject* player);

signals:
    void playerChanged();
    void changed();

private slots:
    void takePosition(qint64 ms);
    void takeDuration(qint64 ms);

private:
    QPointer<QObject> _player;
    qint64 _positionMs = 0;
    qint64 _durationMs = 0;
};
