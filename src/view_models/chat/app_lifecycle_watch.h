#pragma once
// Calls `backgrounded` when the app is hidden or suspended and `resumed` when it is active again
// after that, for as long as `owner` lives. An inactive window (another one has the focus) is
// neither: X11 reports every change of focus as a change of the application's state, and a
// return from there is no return to the app.
#include <QGuiApplication>
#include <functional>
#include <utility>

inline void watchAppLifecycle(QObject* owner, std::function<void()> backgrounded, std::function<void()> resumed)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    QObject::connect(
        app, &QGuiApplication::applicationStateChanged, owner,
        [backgrounded = std::move(backgrounded), resumed = std::move(resumed), away = false](Qt::ApplicationState state) mutable {
            if (state == Qt::ApplicationActive) {
                if (std::exchange(away, false))
                    resumed();
            } else if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended) {
                away = true;
                backgrounded();
            }
        });
}
