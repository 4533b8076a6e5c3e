// The media viewer's video clock: the player's 64-bit times as "position / duration" text, kept
// current from the player's signals, dropped with the player it came from.
#include "test_main.h"
#include "widgets/media/media_clock.h"

#include <QSignalSpy>

// A player as the clock sees one: 64-bit position and duration with their change signals.
class ClockFakePlayer : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 position READ position NOTIFY positionChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY durationChanged)
public:
    qint64 position() const { return _position; }
    qint64 duration() const { return _duration; }
    void moveTo(qint64 ms)
    {
        _position = ms;
        emit positionChanged(ms);
    }
    void last(qint64 ms)
    {
        _duration = ms;
        emit durationChanged(ms);
    }

signals:
    void positionChanged(qint64 position);
    void durationChanged(qint64 duration);

private:
    qint64 _position = 0;
    qint64 _duration = 0;
};

class MediaClockTest : public QObject {
    Q_OBJECT
private slots:
    void followsThePlayer()
    {
        MediaClock clock;
        QCOMPARE(clock.text(), QStringLiteral("00:00 / 00:00"));
        ClockFakePlayer player;
        player.last(95000);
        player.moveTo(4000);
        clock.setPlayer(&player);  // times known before it was attached are read at once
        QCOMPARE(clock.text(), QStringLiteral("00:04 / 01:35"));
        QSignalSpy changed(&clock, &MediaClock::changed);
        player.moveTo(61000);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(clock.text(), QStringLiteral("01:01 / 01:35"));
        player.last(4 * 3600000LL + 5000);  // beyond 32 bits of milliseconds' worth of hours
        QCOMPARE(clock.text(), QStringLiteral("01:01 / 4:00:05"));
        // The two times apart, for a view that labels the length on its own (the video dialog).
        QCOMPARE(clock.positionMs(), 61000.0);
        QCOMPARE(clock.durationMs(), double(4 * 3600000LL + 5000));
        player.moveTo(-20);
        QCOMPARE(clock.text(), QStringLiteral("00:00 / 4:00:05"));

        // Another player: the first one no longer moves the clock.
        ClockFakePlayer other;
        clock.setPlayer(&other);
        QCOMPARE(clock.text(), QStringLiteral("00:00 / 00:00"));
        player.moveTo(30000);
        QCOMPARE(clock.text(), QStringLiteral("00:00 / 00:00"));
        clock.setPlayer(nullptr);
        other.moveTo(30000);
        QCOMPARE(clock.text(), QStringLiteral("00:00 / 00:00"));
    }
};

APP_TEST_CLASS(MediaClockTest)
#include "test_media_clock.moc"
