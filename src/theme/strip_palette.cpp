#include "theme/strip_palette.h"

const QList<QColor>& stripPalette()
{
    static const QList<QColor> palette = {QColor(0x13, 0x03, 0x03), QColor(0xE5, 0x39, 0x35), QColor(0xFB, 0x8C, 0x00),
                                          QColor(0xFF, 0xB3, 0x00), QColor(0x7C, 0xB3, 0x42), QColor(0x43, 0xA0, 0x47),
                                          QColor(0x00, 0x89, 0x7B), QColor(0x00, 0xAC, 0xC1), QColor(0x1E, 0x88, 0xE5),
                                          QColor(0x39, 0x49, 0xAB), QColor(0x8E, 0x24, 0xAA), QColor(0xD8, 0x1B, 0x60)};
    return palette;
}

int paletteHash(const QString& text)
{
    quint32 hash = 0;
    for (const char32_t cp : text.toUcs4())
        hash = (hash * 31u + cp) & 0x7FFFFFFFu;
    return int(hash);
}

QColor stripColorFor(const QString& key) { return stripPalette().at(paletteHash(key) % 12); }
