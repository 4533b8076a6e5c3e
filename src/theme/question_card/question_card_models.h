#pragma once
// The question-card contract the cards need: the kinds, the options, and the answer a card hands
// back. `QuestionAnswerState` holds one card's picks and builds its answer.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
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
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(QVariantList options READ options WRITE setOptions NOTIFY changed)
    Q_PROPERTY(int minSelections READ minSelections WRITE setMinSelections NOTIFY changed)  // 0: not given
    Q_PROPERTY(int maxSelections READ maxSelections WRITE setMaxSelections NOTIFY changed)  // 0: not given
    Q_PROPERTY(bool allowFreeText READ allowFreeText WRITE setAllowFreeText NOTIFY changed)
    Q_PROPERTY(QString initialValue READ initialValue WRITE setInitialValue NOTIFY changed)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QStringList selected READ selected NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    Q_PROPERTY(QString hintLine READ hintLine NOTIFY changed)
public:
    explicit QuestionAnswerState(QObject* parent = nullptr);

    QString kind() const { return questionCardKindName(_kind); }
    void setKind(const QString& kind);
    QVariantList options() const { return _optionsVariant; }
    void setOptions(const QVariantList& options);  // maps with value and label
    void setOptionList(const QList<QuestionCardOption>& options);
    int minSelections() const { return _min; }
    void setMinSelections(int n);
    int maxSelections() const { return _max; }
    void setMaxSelections(int n);
    bool allowFreeText() const { return _allowFreeText; }
    void setAllowFreeText(bool allow);
    QString initialValue() const { return _initialValue; }
    void setInitialValue(const QString& value);
    QString text() const { return _text; }
    void setText(const QString& text);
    QStringList selected() const { return _selected; }

    // Several choices: adds the value at the end, or removes it. Single choice: selects it.
    Q_INVOKABLE void tap(const QString& value);
    Q_INVOKABLE bool isSelected(const QString& value) const { return _selected.contains(value); }
    bool canSubmit() const;
    QString hintLine() const;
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
