#pragma once
#include "core/qml_properties.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QKeyEvent;

// Observable desktop zoom of the main pane, kept under "desktop_zoom_v1". It also owns the zoom
// keys (Ctrl with plus or equals, minus, zero) for the whole application: an application-wide
// event filter sees them before the focused view.
class ZoomProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
    READ_PROPERTY(double, zoom, zoomChanged, _zoom)
public:
    static constexpr double kMin = 0.6;
    static constexpr double kMax = 2.0;
    static constexpr double kStep = 0.1;

    explicit ZoomProvider(QObject* parent = nullptr);
    ~ZoomProvider() override;
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    Q_INVOKABLE void reset();
    // Handles a key event; true when it zoomed (the event goes no further).
    bool _handleKey(const QKeyEvent* event);
    void _load();

signals:
    void zoomChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _set(double value);
    double _zoom = 1.0;
};
