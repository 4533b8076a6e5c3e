#pragma once
// The state of the manual cadence picker: one of its preset intervals, or a custom number of
// minutes, hours or days. Every valid choice goes out through `changed`; the owner passes the
// value back (valueMinutes), and the picker then normalises itself: a custom value equal to a
// preset selects that preset, and whole hours or days are written in the larger unit.
#include "core/qml_properties.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct CadencePresetOption {
    QString label;
    int minutes = 0;
};

class ManualCadencePickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(int, valueMinutes, setValueMinutes, stateChanged, _value)
    Q_PROPERTY(int minMinutes MEMBER _min NOTIFY stateChanged)
    Q_PROPERTY(int maxMinutes MEMBER _max NOTIFY stateChanged)
    COMPUTED_PROPERTY(QVariantList, presets, stateChanged)
    READ_PROPERTY(bool, customSelected, stateChanged, !_selectedPreset)
    READ_PROPERTY(QString, customText, customTextChanged, _customText)
    READ_PROPERTY(QString, unitName, stateChanged, unitLabel(_unit))
    COMPUTED_PROPERTY(QVariantList, unitOptions, stateChanged)
    // False while "Custom" shows a number that is not the owner's cadence: one typed empty, 0, or
    // outside the bounds in its unit, which the owner never heard of and so must not save as chosen.
    READ_PROPERTY(bool, customValid, validChanged, _valid)
    // The bounds as the user is told them when the custom number is outside them.
    COMPUTED_PROPERTY(QString, rangeText, stateChanged)
public:
    enum class Unit { minutes, hours, days };
    explicit ManualCadencePickerModel(QObject* parent = nullptr);

    // The settings page's presets: every 15 minutes, hour, 4 hours, day.
    static QList<CadencePresetOption> settingsPresets();
    void setPresets(QList<CadencePresetOption> presets);

    void setValueMinutes(int minutes);
    int customValue() const { return _customValue; }
    Unit customUnit() const { return _unit; }
    static QString unitLabel(Unit unit);
    // The custom cadence when it lies within the bounds.
    std::optional<int> resolveCustomMinutes() const;

    Q_INVOKABLE void selectPreset(int minutes);
    Q_INVOKABLE void selectCustom();
    Q_INVOKABLE void editCustom(const QString& text);
    Q_INVOKABLE void chooseUnit(const QString& name);

signals:
    void changed(int minutes);
    void stateChanged();
    void customTextChanged();
    void validChanged();

private:
    void restoreFromMinutes(int minutes);
    void refreshValid();

    QList<CadencePresetOption> _presets;
    int _value = 60;
    int _min = 5;
    int _max = 1440;
    std::optional<int> _selectedPreset;
    int _customValue = 60;
    Unit _unit = Unit::minutes;
    QString _customText = QStringLiteral("60");
    bool _valid = true;
};
