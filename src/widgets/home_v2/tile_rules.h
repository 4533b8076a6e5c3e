#pragma once
// The tile rules the views call while they draw: which section of a sectioned tile is open, and
// the text of a glyph of the icon font.
#include "widgets/home_v2/tile_logic.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class TileRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit TileRules(QObject* parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE int openAfterTap(int openIndex, int tapped) const { return TileLogic::accordionOpenAfterTap(openIndex, tapped); }
    Q_INVOKABLE int openForSections(int openIndex, int count) const
    {
        return TileLogic::accordionOpenForSections(openIndex, count);
    }
    Q_INVOKABLE double bodyBudget(double offered, int count) const { return TileLogic::accordionBodyBudget(offered, count); }
    Q_INVOKABLE QString glyph(int mdiCodePoint) const
    {
        const char32_t cp = TileLogic::iconFontCodePoint(mdiCodePoint);
        return cp ? QString::fromUcs4(&cp, 1) : QString();
    }
};
