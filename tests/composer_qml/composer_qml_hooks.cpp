// What the composer suite adds to the shared set-up: a helper ("ime") that drives an input method's
// composition the way a Chinese, Japanese or Korean input method does, and reads the toasts; and a
// home folder of the suite's own for the file dialogs ("homeFolders").
#include "quick_test_setup.h"
#include "theme/elegant_toast.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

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

// A home folder of the suite's own, so the file dialogs' folders are known: "folderUrl" names
// one of its folders ("" the home itself) as a URL, as a dialog holds it; the documents folder
// can be taken away and put back. The working directory is elsewhere (the build folder).
class HomeFolders : public QObject {
    Q_OBJECT
public:
    explicit HomeFolders(const QString& home) : _home(home)
    {
        QDir().mkpath(_home + QStringLiteral("/Documents"));
        qputenv("HOME", QFile::encodeName(_home));
        qunsetenv("XDG_CONFIG_HOME");
    }
    Q_INVOKABLE QString folderUrl(const QString& name) const
    {
        return QUrl::fromLocalFile(name.isEmpty() ? _home : _home + QLatin1Char('/') + name).toString();
    }
    Q_INVOKABLE QString workingFolderUrl() const { return QUrl::fromLocalFile(QDir::currentPath()).toString(); }
    Q_INVOKABLE void setDocumentsFolder(bool present)
    {
        const QString documents = _home + QStringLiteral("/Documents");
        if (present)
            QDir().mkpath(documents);
        else
            QDir(documents).removeRecursively();
    }

private:
    QString _home;
};

namespace {
class ComposerQmlHooks : public apptest::QuickTestHooks {
public:
    explicit ComposerQmlHooks(TestEnv& env) : _folders(env.path() + QStringLiteral("/home")) {}
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        engine->rootContext()->setContextProperty(QStringLiteral("ime"), &_ime);
        engine->rootContext()->setContextProperty(QStringLiteral("homeFolders"), &_folders);
    }

private:
    InputMethodDriver _ime;
    HomeFolders _folders;
};
}  // namespace

APP_QUICK_TEST_HOOKS(ComposerQmlHooks)

#include "composer_qml_hooks.moc"
