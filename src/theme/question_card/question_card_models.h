#pragma once
// The question-card contract the cards need: the kinds, the options, and the answer a card hands
// back. `QuestionAnswerState` holds one card's picks and builds its answer.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include "core/qml_properties.h"
#include "models/nlohmann_json.h"
#include <optional>

#include "models/chat_substrate_contract.h"  // QuestionCardKind, QuestionCardOption

// "multiSelect", "radio", "prose", "confirmation"; anything else (or missing) is none.
std::optional<QuestionCardKind> questionCardKindFromWire(const QString& kind);
QString questionCardKindName(QuestionCardKind kind);

// The options of a payload's "options" list; entries without both "value" and "label" as texts are skipped.
QList<QuestionCardOption> questionCardOptionsFromJson(const nlohmann::ordered_json& options);

struct QuestionResponse {
    QStringList selectedValues;
    std::optional<QString> freeText;  // trimmed; absent when empty
    std::optional<bool> confirmed;
    QVariantMap toVariant() const;
};

class QuestionAnswerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QString, kind, setKind, changed, questionCardKindName(_kind))
    WRITE_PROPERTY(QVariantList, options, setOptions, changed, _optionsVariant)
    Q_PROPERTY(int minSelections READ minSelections WRITE setMinSelections NOTIFY changed)  // 0: not given
    Q_PROPERTY(int maxSelections READ maxSelections WRITE setMaxSelections NOTIFY changed)  // 0: not given
    WRITE_PROPERTY(bool, allowFreeText, setAllowFreeText, changed, _allowFreeText)
    WRITE_PROPERTY(QString, initialValue, setInitialValue, changed, _initialValue)
    VALUE_PROPERTY(QString, text, setText, changed, _text)
    READ_PROPERTY(QStringList, selected, changed, _selected)
    COMPUTED_PROPERTY(bool, canSubmit, changed)
    COMPUTED_PROPERTY(QString, hintLine, changed)
public:
    explicit QuestionAnswerState(QObject* parent = nullptr);

    void setKind(const QString& kind);
    void setOptions(const QVariantList& options);  // maps with value and label
    void setOptionList(const QList<QuestionCardOption>& options);
    int minSelections() const { return _min; }
    void setMinSelections(int n);
    int maxSelections() const { return _max; }
    void setMaxSelections(int n);
    void setAllowFreeText(bool allow);
    void setInitialValue(const QString& value);

    // The answer begun before, taken up again: the options picked (those of the question, a
    // single choice keeping the first) and the words typed.
    Q_INVOKABLE void restore(const QStringList& selected, const QString& text);
    // Several choices: adds the value at the end, or removes it. Single choice: selects it.
    Q_INVOKABLE void tap(const QString& value);
    Q_INVOKABLE bool isSelected(const QString& value) const { return _selected.contains(value); }
    QuestionResponse response() const;
    Q_INVOKABLE QVariantMap responseMap() const { return response().toVariant(); }
    // Yes or no.
    Q_INVOKABLE QVariantMap confirmationMap(bool yes) const;

signals:
    void changed();

private:
    void _applyInitialValue();
    QuestionCardKind _kind = QuestionCardKind::radio;
    QList<QuestionCardOption> _options;
    QVariantList _optionsVariant;
    int _min = 0;
    int _max = 0;
    bool _allowFreeText = false;
    QString _initialValue;
    bool _initialApplied = false;
    QString _text;
    QStringList _selected;
};
