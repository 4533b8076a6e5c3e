#pragma once
// The narrow home's widget carousel as rules: the header's label, which chevrons work, the
// breathing of the monogram and how many rows a card of a given height holds.
#include <QJSEngine>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

class CarouselRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static CarouselRules* create(QQmlEngine*, QJSEngine*);

    // The 1-based position shown: 0 without widgets, else the current page + 1 within 1..count.
    Q_INVOKABLE static int position(int currentPage, int count);
    // "COMPILING INSIGHTS  …" while the first load has nothing yet, "REFRESHING  ·  2 / 5" while a
    // background fetch runs over shown widgets, else "INSIGHTS  ·  2 / 5".
    Q_INVOKABLE static QString label(int currentPage, int count, bool loading, bool streaming);
    Q_INVOKABLE static bool compiling(int count, bool loading) { return loading && count == 0; }
    Q_INVOKABLE static bool breathing(bool loading, bool streaming) { return loading || streaming; }
    Q_INVOKABLE static bool previousEnabled(int currentPage, int count);
    Q_INVOKABLE static bool nextEnabled(int currentPage, int count);
    // The page to show when the list shrank under the current one (the last), else the current.
    Q_INVOKABLE static int clampedPage(int currentPage, int count);
    // Rows a card of `height` holds: 100 reserved, 240 more for a visual, 116 for suggested
    // actions and 44 more; 76 a row, between 2 and 8.
    Q_INVOKABLE static int capForHeight(double height, bool hasVisual, bool hasActions);
};
