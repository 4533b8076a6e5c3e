/*
 * Delays a typed search text until typing pauses, then applies it if it differs from the current
 * query.
 */
#include "view_models/search_debounce.h"

SearchDebounce::SearchDebounce(std::function<void()> applied, int delayMs) : _applied(std::move(applied))
{
    _timer.setSingleShot(true);
    _timer.setInterval(delayMs);
    QObject::connect(&_timer, &QTimer::timeout, &_timer, [this] { fire(); });
}

void SearchDebounce::edited(const QString& text)
{
    _pending = text.trimmed();
    // Starting a running QTimer restarts it, so each edit begins the full delay again.
    _timer.start();
}

void SearchDebounce::fire()
{
    _timer.stop();
    if (_pending == _query)
        return;
    _query = _pending;
    _applied();
}

void SearchDebounce::cleared()
{
    _timer.stop();
    _pending.clear();
    if (_query.isEmpty())
        return;
    _query.clear();
    _applied();
}
