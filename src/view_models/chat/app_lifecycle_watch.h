#pragma once
// Calls `backgrounded` when the app is hidden or suspended and `resumed` when it is active again,
// for as long as `owner` lives. An inactive window (another one has the focus) is neither.
#include <QGuiApplication>
#include <functional>

inline void watchAppLifecycle(QObject* owner, std::function<void()> backgrounded, std::function<void()> resumed)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    QObject::connect(app, &QGuiApplication::applicationStateChanged, owner,
                     [backgrounded = std::move(backgrounded), resumed = std::move(resumed)](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             resumed();
                         else if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended)
                             backgrounded();
                     });
}
