/*
 * Reads question kinds and options into typed values and keeps the answer to one question while it
 * is being given. Kind, options and initial value may be set in varying order, so each of their
 * setters tries the pre-pick again until it has been applied once. Taps and restored answers then
 * change the selection, from which canSubmit, hintLine and response are worked out on each call.
 */
#include "theme/question_card/question_card_models.h"

#include <algorithm>

// The match is exact and case-sensitive: "multiselect" gives nullopt, leaving the caller to choose
// a fallback.
std::optional<QuestionCardKind> questionCardKindFromWire(const QString& kind)
{
    if (kind == QLatin1String("multiSelect"))
        return QuestionCardKind::multiSelect;
    if (kind == QLatin1String("radio"))
        return QuestionCardKind::radio;
    if (kind == QLatin1String("prose"))
        return QuestionCardKind::prose;
    if (kind == QLatin1String("confirmation"))
        return QuestionCardKind::confirmation;
    return std::nullopt;
}

QString questionCardKindName(QuestionCardKind kind)
{
    switch (kind) {
    case QuestionCardKind::multiSelect: return QStringLiteral("multiSelect");
    case QuestionCardKind::radio: return QStringLiteral("radio");
    case QuestionCardKind::prose: return QStringLiteral("prose");
    case QuestionCardKind::confirmation: return QStringLiteral("confirmation");
    }
    // Reached only by a value outside the enum; radio is also what setKind falls back to.
    return QStringLiteral("radio");
}

QList<QuestionCardOption> questionCardOptionsFromJson(const nlohmann::ordered_json& options)
{
    QList<QuestionCardOption> out;
    if (!options.is_array())
        return out;
    for (const auto& entry : options) {
        if (!entry.is_object())
            continue;
        const auto v = entry.find("value");
        const auto l = entry.find("label");
        // The type checks must come before the reads below, because get<std::string>() throws on a
        // number or null. One malformed entry is skipped and the rest are kept.
        if (v == entry.end() || l == entry.end() || !v->is_string() || !l->is_string())
            continue;
        out.append({QString::fromStdString(v->get<std::string>()), QString::fromStdString(l->get<std::string>())});
    }
    return out;
}

QVariantMap QuestionResponse::toVariant() const
{
    // `selectedValues` is present even when empty, while the other two keys appear only when set,
    // so a reader can tell "no" (`confirmed` false) from a question that was not a confirmation.
    QVariantMap m{{QStringLiteral("selectedValues"), selectedValues}};
    if (freeText)
        m.insert(QStringLiteral("freeText"), *freeText);
    if (confirmed)
        m.insert(QStringLiteral("confirmed"), *confirmed);
    return m;
}

QuestionAnswerState::QuestionAnswerState(QObject* parent) : QObject(parent) {}

void QuestionAnswerState::setKind(const QString& kind)
{
    _kind = questionCardKindFromWire(kind).value_or(QuestionCardKind::radio);
    _applyInitialValue();
    emit changed();
}

void QuestionAnswerState::setOptions(const QVariantList& options)
{
    // Entries that are not maps, or lack either key, are dropped. Values go through toString, so a
    // number 3 becomes "3", where the JSON reader would skip it.
    QList<QuestionCardOption> list;
    for (const QVariant& v : options) {
        const QVariantMap m = v.toMap();
        if (m.contains(QStringLiteral("value")) && m.contains(QStringLiteral("label")))
            list.append({m.value(QStringLiteral("value")).toString(), m.value(QStringLiteral("label")).toString()});
    }
    setOptionList(list);
}

void QuestionAnswerState::setOptionList(const QList<QuestionCardOption>& options)
{
    _options = options;
    _optionsVariant.clear();
    // The variant list mirrors `_options` and is rebuilt with it, so the two stay in step.
    for (const auto& o : options)
        _optionsVariant.append(QVariantMap{{QStringLiteral("value"), o.value}, {QStringLiteral("label"), o.label}});
    _applyInitialValue();
    emit changed();
}

void QuestionAnswerState::setMinSelections(int n)
{
    _min = std::max(0, n);
    emit changed();
}

void QuestionAnswerState::setMaxSelections(int n)
{
    _max = std::max(0, n);
    emit changed();
}

void QuestionAnswerState::setAllowFreeText(bool allow)
{
    _allowFreeText = allow;
    emit changed();
}

void QuestionAnswerState::setInitialValue(const QString& value)
{
    _initialValue = value;
    // Clearing the flag lets a new initial value apply even after an earlier one did, or after
    // restore.
    _initialApplied = false;
    _applyInitialValue();
    emit changed();
}

// Applies the initial value at most once, so later changes of kind or options do not undo the
// user's choice. With "b" set before the options arrive, nothing matches and the flag stays false;
// setOptionList then calls again and picks "b". The multiSelect and confirmation kinds take no
// initial value.
void QuestionAnswerState::_applyInitialValue()
{
    // The pre-picked option of a single choice; the starting text of a free-text question.
    if (_initialApplied || _initialValue.isEmpty())
        return;
    if (_kind == QuestionCardKind::prose) {
        _text = _initialValue;
        _initialApplied = true;
        return;
    }
    if (_kind != QuestionCardKind::radio)
        return;
    for (const auto& o : _options) {
        if (o.value == _initialValue) {
            _selected = {o.value};
            _initialApplied = true;
            return;
        }
    }
}

// Needs kind and options set first, as values not among the current options are dropped. For a
// radio with options a and b, a saved list x, b, a skips x, keeps b and stops; a multiSelect would
// keep b and a.
void QuestionAnswerState::restore(const QStringList& selected, const QString& text)
{
    QStringList kept;
    for (const QString& value : selected) {
        const bool offered = std::any_of(_options.begin(), _options.end(), [&value](const auto& o) { return o.value == value; });
        if (offered && !kept.contains(value))
            kept << value;
        if (_kind != QuestionCardKind::multiSelect && !kept.isEmpty())
            break;
    }
    _selected = kept;
    _text = text;
    // What the user had chosen stands over the option the question pre-picks.
    _initialApplied = true;
    emit changed();
}

void QuestionAnswerState::tap(const QString& value)
{
    if (_kind == QuestionCardKind::multiSelect) {
        if (_selected.contains(value))
            _selected.removeAll(value);
        else
            _selected.append(value);
    } else {
        // Tapping the chosen option again leaves it chosen; only multiSelect toggles.
        _selected = {value};
    }
    emit changed();
}

bool QuestionAnswerState::canSubmit() const
{
    const bool hasText = !_text.trimmed().isEmpty();
    switch (_kind) {
    // A minimum of 0 still asks for one pick. Free text, where allowed, stands in for the picks,
    // and the maximum does not block submitting.
    case QuestionCardKind::multiSelect: return _selected.size() >= (_min > 0 ? _min : 1) || (_allowFreeText && hasText);
    case QuestionCardKind::radio: return !_selected.isEmpty() || (_allowFreeText && hasText);
    case QuestionCardKind::prose: return hasText;
    case QuestionCardKind::confirmation: return true;
    }
    return false;
}

QString QuestionAnswerState::hintLine() const
{
    if (_kind != QuestionCardKind::multiSelect)
        return {};
    const int n = int(_selected.size());
    const int minimum = _min > 0 ? _min : 1;
    // Checked first, as going over the maximum is worth a hint even when the minimum is met: 3
    // picks with a maximum of 2 give "Picked 3". A maximum of 0 means no limit.
    if (_max > 0 && n > _max)
        return QStringLiteral("Picked %1. The AI suggested up to %2 — you can still continue.").arg(n).arg(_max);
    if (n >= minimum)
        return {};
    if (_min <= 1)
        return QStringLiteral("Pick at least one to continue.");
    return QStringLiteral("Pick at least %1 to continue.").arg(_min);
}

QuestionResponse QuestionAnswerState::response() const
{
    QuestionResponse r;
    const QString trimmed = _text.trimmed();
    switch (_kind) {
    case QuestionCardKind::multiSelect:
    case QuestionCardKind::radio:
        // A radio answer carries one value at most; a multiSelect answer keeps the order in which
        // the options were picked.
        r.selectedValues = _kind == QuestionCardKind::radio && !_selected.isEmpty() ? QStringList{_selected.first()} : _selected;
        if (!trimmed.isEmpty())
            r.freeText = trimmed;
        break;
    case QuestionCardKind::prose:
        if (!trimmed.isEmpty())
            r.freeText = trimmed;
        break;
    // Yes or no is not held in this state; confirmationMap builds that answer from its argument.
    case QuestionCardKind::confirmation: break;
    }
    return r;
}

QVariantMap QuestionAnswerState::confirmationMap(bool yes) const
{
    QuestionResponse r;
    r.confirmed = yes;
    return r.toVariant();
}
