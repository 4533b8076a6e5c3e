#pragma once
// A page of the app's QML shown alone: made from its file in a window of its own, filling it.
#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVariantMap>
#include <memory>

namespace apptest {
// `url` made in `engine` with `initial` properties, filling a new window of `size` that is shown;
// false, with the component's errors warned, when it does not load or the window is not exposed.
inline bool showPageInWindow(QQmlEngine& engine, const QUrl& url, const QSize& size, const QVariantMap& initial,
                             std::unique_ptr<QQuickWindow>& window, std::unique_ptr<QQuickItem>& page)
{
    QQmlComponent component(&engine, url);
    if (!component.isReady()) {
        qWarning().noquote() << component.errorString();
        return false;
    }
    window = std::make_unique<QQuickWindow>();
    window->resize(size);
    page.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(initial)));
    if (!page)
        return false;
    page->setParentItem(window->contentItem());
    page->setSize(QSizeF(size));
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}
}  // namespace apptest
