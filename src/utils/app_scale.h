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
public:
    static constexpr double minTextScale = 0.9;
    static constexpr double maxTextScale = 1.05;
    static double clampTextScale(double systemScale) { return std::clamp(systemScale, minTextScale, maxTextScale); }

    static AppScale& instance();
    static AppScale* create(QQmlEngine*, QJSEngine*);

    double textScale() const { return clampTextScale(_systemScale); }
    double systemTextScale() const { return _systemScale; }
    void setSystemTextScale(double scale);

signals:
    void textScaleChanged();

private:
    AppScale() = default;
    double _systemScale = 1.0;
};
