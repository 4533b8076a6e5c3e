#pragma once
// The measured height of the floating composer in logical pixels. The views it overlaps (the chat,
// the narrow home, the command center) pad their bottoms with it; the toasts stay clear of the
// input's rectangle in the window.
#include "core/qml_properties.h"

#include <QJSEngine>
#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>
#include <cmath>

class QQmlEngine;

class FloatingComposerMetrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    READ_PROPERTY(double, height, heightChanged, _height)
    // Where the composer's input (its suggestions and notes included) lies in the window's
    // coordinates; empty while no composer is shown.
    READ_PROPERTY(QRectF, windowRect, windowRectChanged, _windowRect)
public:
    static FloatingComposerMetrics& instance()
    {
        static FloatingComposerMetrics* m = new FloatingComposerMetrics();
        return *m;
    }
    static FloatingComposerMetrics* create(QQmlEngine*, QJSEngine*)
    {
        QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
        return &instance();
    }
    // Changes under half a pixel are dropped, so pages padded by the height never relayout for
    // nothing; a difference that is not a number publishes.
    Q_INVOKABLE void setHeight(double value)
    {
        const double diff = value - _height;
        if (diff == 0 || std::abs(diff) < 0.5)
            return;
        _height = value;
        emit heightChanged();
    }

    Q_INVOKABLE void setWindowRect(const QRectF& rect)
    {
        if (rect == _windowRect)
            return;
        _windowRect = rect;
        emit windowRectChanged();
    }

signals:
    void heightChanged();
    void windowRectChanged();

private:
    FloatingComposerMetrics() = default;
    double _height = 0.0;
    QRectF _windowRect;
};
