/*
 * Keeps one scale object for C++ and QML alike, and announces a change only when the clamped value
 * moves.
 */
#include "utils/app_scale.h"

#include <QJSEngine>

AppScale& AppScale::instance()
{
    static AppScale* scale = new AppScale();
    return *scale;
}

AppScale* AppScale::create(QQmlEngine*, QJSEngine*)
{
    // Without this the QML engine would take ownership and could delete the object that C++ still
    // uses.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void AppScale::setSystemTextScale(double scale)
{
    if (scale <= 0 || scale == _systemScale)
        return;
    // Going from 1.2 to 1.5 reads 1.05 both times, so nothing is emitted.
    const double before = textScale();
    _systemScale = scale;
    if (textScale() != before)
        emit textScaleChanged();
}
