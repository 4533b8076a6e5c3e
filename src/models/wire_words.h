#pragma once
// An enumeration's words on the wire as one table, read both ways: the value a word names and the
// word a value is written as. A record keeps its words in one list, so reading and writing cannot
// drift apart; the case rule (a word compared as sent, upper- or lower-cased first) is the
// caller's, applied to the text before it is looked up.
#include <QString>
#include <cstddef>

namespace WireWords {

template <typename E>
struct Word {
    E value;
    const char* text;
};

// The value `text` names, or `fallback` for a word not in the table.
template <typename E, std::size_t N>
E valueOf(const Word<E> (&words)[N], const QString& text, E fallback)
{
    for (const auto& w : words)
        if (text == QLatin1String(w.text))
            return w.value;
    return fallback;
}

// The word `value` is written as (its first row), or `fallback` for a value with none.
template <typename E, std::size_t N>
QString wordOf(const Word<E> (&words)[N], E value, const char* fallback)
{
    for (const auto& w : words)
        if (w.value == value)
            return QString::fromLatin1(w.text);
    return QString::fromLatin1(fallback);
}

}  // namespace WireWords
