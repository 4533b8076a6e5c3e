#pragma once
#include <QColor>
#include <QList>
#include <QString>

// The 12 colours of the strip palette, in order.
const QList<QColor>& stripPalette();
// Hash of a text over its Unicode code points (a surrogate pair counts once): h = (h*31 + cp) & 0x7FFFFFFF.
int paletteHash(const QString& text);
// A stable colour for a text key, the same in both themes.
QColor stripColorFor(const QString& key);
