#pragma once
// The state of the manual cadence picker: one of its preset intervals, or a custom number of
// minutes, hours or days. Every valid choice goes out through `changed`; the owner passes the
// value back (valueMinutes), and the picker then normalises itself: a custom value equal to a
// preset selects that preset, and whole hours or days are written in the larger unit.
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
    Q_PROPERTY(int valueMinutes READ valueMinutes WRITE setValueMinutes NOTIFY stateChanged)
    Q_PROPERTY(int minMinutes MEMBER _min NOTIFY stateChanged)
    Q_PROPERTY(int maxMinutes MEMBER _max NOTIFY stateChanged)
    Q_PROPERTY(QVariantList presets READ presets NOTIFY stateChanged)
    Q_PROPERTY(bool customSelected READ customSelected NOTIFY stateChanged)
    Q_PROPERTY(QString customText READ customText NOTIFY customTextChanged)
    Q_PROPERTY(QString unitName READ unitName NOTIFY stateChanged)
    Q_PROPERTY(QVariantList unitOptions READ unitOptions NOTIFY stateChanged)
public:
    enum class Unit { minutes, hours, days };
    explicit ManualCadencePickerModel(QObject* parent = nullptr);

    // The settings page's presets: every 15 minutes, hour, 4 hours, day.
    static QList<CadencePresetOption> settingsPresets();
    void setPresets(QList<CadencePresetOption> presets);

    int valueMinutes() const { return _value; }
    void setValueMinutes(int minutes);
    QVariantList presets() const;
    bool customSelected() const { return !_selectedPreset; }
    QString customText() const { return _customText; }
    int customValue() const { return _customValue; }
    Unit customUnit() const { return _unit; }
    QString unitName() const { return unitLabel(_unit); }
    QVariantList unitOptions() const;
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

private:
    void restoreFromMinutes(int minutes);

    QList<CadencePresetOption> _presets;
    int _value = 60;
    int _min = 5;
    int _max = 1440;
    std::optional<int> _selectedPreset;
    int _customValue = 60;
    Unit _unit = Unit::minutes;
    QString _customText = QStringLiteral("60");
};
