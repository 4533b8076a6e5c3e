#pragma once
// The media viewer's video clock: "position / duration" read from a player. A player's times are
// 64-bit, which QML bindings cannot type, so the view shows this text instead of reading them.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class MediaClock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Any object with "position" and "duration" in milliseconds and their qint64 change signals
    // (a MediaPlayer).
    Q_PROPERTY(QObject* player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    // The two times as milliseconds in a real (what a QML binding can hold), for views that lay
    // the position and the duration out apart.
    Q_PROPERTY(double positionMs READ positionMs NOTIFY changed)
    Q_PROPERTY(double durationMs READ durationMs NOTIFY changed)
public:
    explicit MediaClock(QObject* parent = nullptr) : QObject(parent) {}

    QObject* player() const { return _player; }
    void setPlayer(QObject* player);
    QString text() const;
    double positionMs() const { return double(_positionMs); }
    double durationMs() const { return double(_durationMs); }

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
