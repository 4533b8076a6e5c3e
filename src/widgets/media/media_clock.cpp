#include "widgets/media/media_clock.h"

#include "services/artifact_panel/media_time.h"

#include <algorithm>

void MediaClock::setPlayer(QObject* player)
{
    if (player == _player)
        return;
    if (_player)
        disconnect(_player, nullptr, this, nullptr);
    _player = player;
    _positionMs = 0;
    _durationMs = 0;
    if (player) {
        // Connected by name: any object with these members serves, a fake one in tests.
        connect(player, SIGNAL(positionChanged(qint64)), this, SLOT(takePosition(qint64)));
        connect(player, SIGNAL(durationChanged(qint64)), this, SLOT(takeDuration(qint64)));
        _positionMs = std::max<qint64>(0, player->property("position").toLongLong());
        _durationMs = std::max<qint64>(0, player->property("duration").toLongLong());
    }
    emit playerChanged();
    emit changed();
}

QString MediaClock::text() const
{
    return MediaTime::format(_positionMs) + QStringLiteral(" / ") + MediaTime::format(_durationMs);
}

void MediaClock::takePosition(qint64 ms)
{
    _positionMs = std::max<qint64>(0, ms);
    emit changed();
}

void MediaClock::takeDuration(qint64 ms)
{
    _durationMs = std::max<qint64>(0, ms);
    emit changed();
}
