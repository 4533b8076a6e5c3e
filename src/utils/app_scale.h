/*
 * Stores the text scale the system reported and derives the rendered scale from it on each read,
 * beside a set of fixed icon and spacing sizes. C++ reads the sizes as constants, while QML
 * reaches them through the getters its properties name.
 */
#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <algorithm>

class QQmlEngine;
class QJSEngine;

// The text scale the app renders with: whatever the system asks for, clamped to 0.9..1.05 so
// that layouts built for the design's sizes hold.
class AppScale : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double textScale READ textScale NOTIFY textScaleChanged)
    Q_PROPERTY(double iconSm READ iconSmSize CONSTANT)
    Q_PROPERTY(double iconMd READ iconMdSize CONSTANT)
    Q_PROPERTY(double spacing4 READ spacing4Size CONSTANT)
    Q_PROPERTY(double spacing8 READ spacing8Size CONSTANT)
    Q_PROPERTY(double spacing12 READ spacing12Size CONSTANT)
    Q_PROPERTY(double spacing16 READ spacing16Size CONSTANT)
public:
    // Fixed icon and spacing sizes in logical pixels.
    static constexpr double iconSm = 20;
    static constexpr double iconMd = 24;
    static constexpr double spacing4 = 4;
    static constexpr double spacing8 = 8;
    static constexpr double spacing12 = 12;
    static constexpr double spacing16 = 16;
    // The getters carry the Size suffix because a class cannot have a function and a data member
    // of the same name.
    double iconSmSize() const { return iconSm; }
    double iconMdSize() const { return iconMd; }
    double spacing4Size() const { return spacing4; }
    double spacing8Size() const { return spacing8; }
    double spacing12Size() const { return spacing12; }
    double spacing16Size() const { return spacing16; }

    static constexpr double minTextScale = 0.9;
    static constexpr double maxTextScale = 1.05;
    // 1.3 becomes 1.05, 0.8 becomes 0.9, and 1.0 stays as it is.
    static double clampTextScale(double systemScale) { return std::clamp(systemScale, minTextScale, maxTextScale); }

    static AppScale& instance();
    static AppScale* create(QQmlEngine*, QJSEngine*);

    double textScale() const { return clampTextScale(_systemScale); }
    // The stored value before clamping, so it can lie outside 0.9..1.05.
    double systemTextScale() const { return _systemScale; }
    void setSystemTextScale(double scale);

signals:
    void textScaleChanged();

private:
    // Private, so the QML engine, which prefers a public default constructor, has to use create()
    // and gets the shared object.
    AppScale() = default;
    double _systemScale = 1.0;
};
