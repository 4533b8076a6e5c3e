#pragma once

#include <QStringView>

#include <algorithm>
#include <limits>

// How many characters a text holds as the service counts them (Unicode code points): the two
// halves of a surrogate pair are one character, a lone half is one too.
inline int textCharacters(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype at = 0; at < text.size(); ++at)
        if (!(at > 0 && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate()))
            ++count;
    return int(std::min<qsizetype>(count, std::numeric_limits<int>::max()));
}
