#pragma once
// What a composer keeps once the text it sent has gone out. A send takes a moment, and the field
// stays open meanwhile: keys typed after the sent text stay, and a text the user changed within
// the sent part is kept whole rather than guessed at (it is theirs to clear). `sent` may be the
// field's text or the trimmed text that went out.
#include <QString>

inline QString textLeftAfterSend(const QString& current, const QString& sent)
{
    const QString went = sent.trimmed();
    qsizetype start = 0;
    while (start < current.size() && current.at(start).isSpace())
        ++start;
    if (went.isEmpty())
        return current;
    if (QStringView(current).mid(start).trimmed() == went)
        return {};
    if (!QStringView(current).mid(start).startsWith(went))
        return current;
    // What followed the sent text, without the blank that separated it.
    qsizetype rest = start + went.size();
    while (rest < current.size() && current.at(rest).isSpace())
        ++rest;
    return current.mid(rest);
}
