// What the composer suite adds to the shared set-up: a helper ("ime") that drives an input method's
// composition the way a Chinese, Japanese or Korean input method does, and reads the toasts.
#include "quick_test_setup.h"
#include "theme/elegant_toast.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

class InputMethodDriver : public QObject {
    Q_OBJECT
public:
    // Pre-edit text, as while the user is still choosing characters.
    Q_INVOKABLE void compose(QQuickItem* item, const QString& preedit)
    {
        QList<QInputMethodEvent::Attribute> attrs{{QInputMethodEvent::Cursor, int(preedit.size()), 1, QVariant()}};
        QInputMethodEvent e(preedit, attrs);
        QCoreApplication::sendEvent(item, &e);
    }
    // The chosen text committed; the pre-edit ends.
    Q_INVOKABLE void commit(QQuickItem* item, const QString& text)
    {
        QInputMethodEvent e;
        e.setCommitString(text);
        QCoreApplication::sendEvent(item, &e);
    }
    Q_INVOKABLE QStringList toasts() const
    {
        QStringList out;
        for (const auto& t : ToastQueue::instance().history())
            out << t.title;
        return out;
    }
    Q_INVOKABLE void clearToasts() { ToastQueue::instance().clearHistory(); }
};

namespace {
class ComposerQmlHooks : public apptest::QuickTestHooks {
public:
    explicit ComposerQmlHooks(TestEnv&) {}
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        engine->rootContext()->setContextProperty(QStringLiteral("ime"), &_ime);
    }

private:
    InputMethodDriver _ime;
};
}  // namespace

APP_QUICK_TEST_HOOKS(ComposerQmlHooks)

#include "composer_qml_hooks.moc"
