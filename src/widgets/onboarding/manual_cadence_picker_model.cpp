#include "widgets/onboarding/manual_cadence_picker_model.h"

namespace {
int unitFactor(ManualCadencePickerModel::Unit unit)
{
    switch (unit) {
    case ManualCadencePickerModel::Unit::hours: return 60;
    case ManualCadencePickerModel::Unit::days: return 1440;
    case ManualCadencePickerModel::Unit::minutes: break;
    }
    return 1;
}
}  // namespace

ManualCadencePickerModel::ManualCadencePickerModel(QObject* parent) : QObject(parent), _presets(settingsPresets())
{
    connect(this, &ManualCadencePickerModel::stateChanged, this, &ManualCadencePickerModel::refreshValid);
    connect(this, &ManualCadencePickerModel::customTextChanged, this, &ManualCadencePickerModel::refreshValid);
    restoreFromMinutes(_value);
}

void ManualCadencePickerModel::refreshValid()
{
    // A number typed outside the bounds is never reported, so the owner still holds its old
    // value: what "Custom" shows then is not the cadence that a save would keep.
    bool valid = !!_selectedPreset;
    if (!valid) {
        bool ok = false;
        const qint64 n = _customText.toLongLong(&ok);
        // Compared before multiplying, so a long run of digits cannot overflow.
        valid = ok && n > 0 && n <= _value && n * unitFactor(_unit) == _value;
    }
    if (valid == _valid)
        return;
    _valid = valid;
    emit validChanged();
}

QString ManualCadencePickerModel::rangeText() const
{
    return QString::number(_min) + QStringLiteral(" to ") + QString::number(_max) + QStringLiteral(" minutes.");
}

QList<CadencePresetOption> ManualCadencePickerModel::settingsPresets()
{
    return {{QStringLiteral("Every 15 min"), 15},
            {QStringLiteral("Every hour"), 60},
            {QStringLiteral("Every 4 hours"), 240},
            {QStringLiteral("Every day"), 1440}};
}

void ManualCadencePickerModel::setPresets(QList<CadencePresetOption> presets)
{
    _presets = std::move(presets);
    restoreFromMinutes(_value);
}

QString ManualCadencePickerModel::unitLabel(Unit unit)
{
    switch (unit) {
    case Unit::hours: return QStringLiteral("Hours");
    case Unit::days: return QStringLiteral("Days");
    case Unit::minutes: break;
    }
    return QStringLiteral("Minutes");
}

void ManualCadencePickerModel::setValueMinutes(int minutes)
{
    if (minutes == _value)
        return;  // the same value again changes nothing
    _value = minutes;
    restoreFromMinutes(minutes);
}

void ManualCadencePickerModel::restoreFromMinutes(int m)
{
    _selectedPreset.reset();
    for (const auto& p : _presets)
        if (p.minutes == m)
            _selectedPreset = m;
    if (_selectedPreset) {
        _customValue = m;
        _unit = Unit::minutes;
    } else if (m != 0 && m % 1440 == 0) {
        _customValue = m / 1440;
        _unit = Unit::days;
    } else if (m != 0 && m % 60 == 0) {
        _customValue = m / 60;
        _unit = Unit::hours;
    } else {
        _customValue = m;
        _unit = Unit::minutes;
    }
    _customText = QString::number(_customValue);
    emit stateChanged();
    emit customTextChanged();
}

QVariantList ManualCadencePickerModel::presets() const
{
    QVariantList out;
    for (const auto& p : _presets)
        out << QVariantMap{{QStringLiteral("label"), p.label},
                           {QStringLiteral("minutes"), p.minutes},
                           {QStringLiteral("selected"), _selectedPreset == p.minutes}};
    return out;
}

QVariantList ManualCadencePickerModel::unitOptions() const
{
    QVariantList out;
    for (Unit u : {Unit::minutes, Unit::hours, Unit::days})
        out << QVariantMap{{QStringLiteral("value"), unitLabel(u)},
                           {QStringLiteral("label"), unitLabel(u)},
                           {QStringLiteral("selected"), u == _unit}};
    return out;
}

std::optional<int> ManualCadencePickerModel::resolveCustomMinutes() const
{
    const qint64 total = qint64(_customValue) * unitFactor(_unit);
    if (total < _min || total > _max)
        return std::nullopt;
    return int(total);
}

void ManualCadencePickerModel::selectPreset(int minutes)
{
    if (_selectedPreset == minutes)
        return;
    _selectedPreset = minutes;
    emit stateChanged();
    emit changed(minutes);
}

void ManualCadencePickerModel::selectCustom()
{
    if (!_selectedPreset)
        return;
    _selectedPreset.reset();
    emit stateChanged();
    if (const auto m = resolveCustomMinutes())
        emit changed(*m);
}

void ManualCadencePickerModel::editCustom(const QString& text)
{
    _customText = text;
    emit customTextChanged();
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n <= 0)
        return;
    _customValue = n;
    if (const auto m = resolveCustomMinutes())
        emit changed(*m);
}

void ManualCadencePickerModel::chooseUnit(const QString& name)
{
    for (Unit u : {Unit::minutes, Unit::hours, Unit::days}) {
        if (unitLabel(u) != name)
            continue;
        if (u == _unit)
            return;
        _unit = u;
        emit stateChanged();
        if (const auto m = resolveCustomMinutes())
            emit changed(*m);
        return;
    }
}
