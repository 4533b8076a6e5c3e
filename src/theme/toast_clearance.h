#pragma once
// The places in the window a toast must stand clear of: the floating composer's input and any
// control a view marks (a wizard's bottom bar, a form's save bar). The toast column keeps its corner
// and rises above the highest such place it would otherwise cover, so a toast never hides the
// buttons the user may need while it shows, the one it reports on above all.
#include "core/qml_properties.h"

#include <QHash>
#include <QJSEngine>
#include <QObject>
#include <QRectF>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

class ToastClearance : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Every place to keep clear of, in the window's coordinates (the composer's included).
    COMPUTED_PROPERTY(QVariantList, areas, areasChanged)
    // Tall places the column stands beside rather than above (an open drawer's list), in the
    // window's coordinates.
    COMPUTED_PROPERTY(QVariantList, besideAreas, areasChanged)
public:
    static ToastClearance& instance();
    static ToastClearance* create(QQmlEngine*, QJSEngine*);

    // `owner`'s place in the window; an empty rectangle (or the owner's end) removes it.
    // With `beside`, the column stands left of it instead of above it.
    Q_INVOKABLE void keepClear(QObject* owner, const QRectF& windowRect, bool beside = false);

    // How far above the host's bottom edge a column of `columnHeight` between `left` and `right`
    // stands: `base` unless that covers one of `areas`, else `gap` above the highest area it would
    // cover (rising past one area may bring it over another, which it then clears too).
    Q_INVOKABLE static double bottomMargin(const QVariantList& areas, double hostHeight, double left, double right,
                                           double columnHeight, double base = 16, double gap = 12);

    // The right edge of a column of `width` whose own right edge is `right`: left of every one of
    // `areas` it would otherwise lie over, `gap` from it, as long as it still starts at `leftLimit`
    // or right of it; where there is no such room, `right`.
    Q_INVOKABLE static double columnRight(const QVariantList& areas, double right, double width, double leftLimit,
                                          double gap = 16);

signals:
    void areasChanged();

private:
    ToastClearance();
    QHash<QObject*, QRectF> _areas;
    QSet<QObject*> _beside;
    QSet<QObject*> _watched;
};
