#pragma once
// The app's outline icon font. Widgets name their icon by a code point of the icon set the
// service speaks; this maps each such code point to the nearest glyph of the font the app ships
// (Material Design Icons), and an unknown one to a neutral outline mark.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class IconGlyphs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)
public:
    explicit IconGlyphs(QObject* parent = nullptr) : QObject(parent) {}
    static QString family() { return QStringLiteral("Material Design Icons"); }
    // The font's code point for a service code point.
    static char32_t fontCodePoint(int serviceCodePoint);
    static constexpr char32_t fallback = 0xF625;  // help-circle-outline
    // The glyph as text, for a Text item in the icon family.
    Q_INVOKABLE QString glyph(int serviceCodePoint) const;
    // The file the font is loaded from, when it is found.
    static QString fontFile();
};
