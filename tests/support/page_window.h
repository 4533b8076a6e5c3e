#pragma once
// A page of the app's QML shown alone: made from its file in a window of its own, filling it; and
// one shown window that a suite's cases put items made from QML text into, one at a time.
#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVariantMap>
#include <memory>

namespace apptest {
// `component` made with `initial` properties; none, with the component's errors warned, when it
// does not load or is not an item.
inline std::unique_ptr<QQuickItem> makeItem(QQmlComponent& component, const QVariantMap& initial)
{
    if (!component.isReady()) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem*>(component.createWithInitialProperties(initial)));
}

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
    page = makeItem(component, initial);
    if (!page)
        return false;
    page->setParentItem(window->contentItem());
    page->setSize(QSizeF(size));
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}

// An engine that sees the app's QML modules and one window shown for a whole suite; each case
// makes its item from QML text into the window's content.
struct ItemWindow {
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;

    // The engine, and the window at `size` shown; false when the window is not exposed.
    bool show(const QSize& size)
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        window = std::make_unique<QQuickWindow>();
        window->resize(size);
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
    // `qml` made with `initial` properties in the window's content (not yet drawn there); none,
    // with the component's errors warned, when it does not load. `name` names the text in those
    // errors; it is a local URL, under which the engine resolves the text's imports at once.
    std::unique_ptr<QQuickItem> make(const QByteArray& qml, const QString& name, const QVariantMap& initial = {})
    {
        QQmlComponent component(engine.get());
        component.setData(qml, QUrl(QStringLiteral("qrc:/") + name));
        auto item = makeItem(component, initial);
        if (item)
            item->setParentItem(window->contentItem());
        return item;
    }
};
}  // namespace apptest
