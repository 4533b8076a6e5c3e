/*
 * Chooses the flavour line to show and rotates it. The lines come from the catalogue role or, with
 * no role id set, from the given list; a random index points into them, and a timer redraws that
 * index once start() has found two or more lines.
 */
#include "widgets/onboarding/onboarding_flavor_strip_model.h"

#include "data/onboarding_persona_catalog.h"

OnboardingFlavorStripModel::OnboardingFlavorStripModel(QObject* parent) : QObject(parent)
{
    _draw = [this](int n) { return int(_rng.bounded(n)); };
    connect(&_timer, &QTimer::timeout, this, &OnboardingFlavorStripModel::tick);
}

void OnboardingFlavorStripModel::setRoleId(const QString& id)
{
    if (id == _roleId)
        return;
    _roleId = id;
    _takeLines();
}

void OnboardingFlavorStripModel::setGivenLines(const QStringList& lines)
{
    if (lines == _given)
        return;
    _given = lines;
    _takeLines();
}

void OnboardingFlavorStripModel::_takeLines()
{
    const PersonaRole* role = _roleId.isEmpty() ? nullptr : PersonaCatalog::findRoleById(_roleId);
    // An id the catalogue does not know gives no lines; it does not fall back to the given ones.
    _lines = role ? role->flavorLines : _roleId.isEmpty() ? _given : QStringList{};
    emit roleIdChanged();
    if (_started)
        _seedIndex();
}

void OnboardingFlavorStripModel::setIntervalMs(int ms)
{
    if (ms == _intervalMs || ms <= 0)
        return;
    _intervalMs = ms;
    emit intervalMsChanged();
}

void OnboardingFlavorStripModel::_seedIndex()
{
    _index = _lines.isEmpty() ? 0 : _draw(int(_lines.size()));
    emit lineChanged();
}

void OnboardingFlavorStripModel::start()
{
    if (_started)
        return;
    _started = true;
    _seedIndex();
    if (_lines.size() >= 2) {
        _tickCount = int(_lines.size());
        _timer.start(_intervalMs);
        emit rotatingChanged();
    }
}

int OnboardingFlavorStripModel::nextIndex(int current, int count, int drawn)
{
    // With 5 lines, drawing 4 while at 4 gives (4 + 1) % 5 = 0.
    if (count > 1 && drawn == current)
        return (drawn + 1) % count;
    return drawn;
}

void OnboardingFlavorStripModel::tick()
{
    if (_tickCount <= 0)
        return;
    // After a change to a shorter list the index can pass its end; `line` wraps it, so 6 reads
    // entry 2 of 4.
    _index = nextIndex(_index, _tickCount, _draw(_tickCount));
    emit lineChanged();
}
