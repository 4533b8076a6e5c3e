#pragma once
// The shell frame's process-wide switches, and how a page hands its top-bar wishes to the shell
// without either holding the other.
#include "core/qml_properties.h"

#include <QList>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class ShellChromeState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    READ_PROPERTY(bool, consoleVisible, consoleVisibleChanged, _consoleVisible)
    VALUE_PROPERTY(double, consoleHeight, setConsoleHeight, consoleHeightChanged, _consoleHeight)
    Q_PROPERTY(
        bool middleColumnCollapsed READ middleColumnCollapsed WRITE setMiddleColumnCollapsed NOTIFY middleColumnCollapsedChanged)
    // True while a desktop shell top bar exists (the caption overlay watches it).
    VALUE_PROPERTY(bool, shellTopBarMounted, setShellTopBarMounted, shellTopBarMountedChanged, _topBarMounted)
    // True while the desktop shell lays the conversation list into its own middle column, so a
    // conversation page does not show a second one beside its transcript.
    Q_PROPERTY(bool conversationListInShell READ conversationListInShell WRITE setConversationListInShell NOTIFY
                   conversationListInShellChanged)
    // How many page top bars exist: each is a drag area of its own whose buttons must get the clicks.
    READ_PROPERTY(int, pageTopBars, pageTopBarsChanged, _pageTopBars)
    // False from the moment the window starts making its pages until it has shown their first
    // frame: what comes over a page (the floating composer, toasts) is made after that frame, so
    // it carries the shell and the page's skeleton alone. True wherever no window holds it back.
    READ_PROPERTY(bool, firstFrameShown, firstFrameShownChanged, _firstFrameShown)
    // True while a navigator makes its first page behind its skeleton, over the frames that
    // follow the window's first: nothing else is on screen to keep smooth meanwhile.
    VALUE_PROPERTY(bool, firstPageMaking, setFirstPageMaking, firstPageMakingChanged, _firstPageMaking)
    // How far above the window's foot the shell ends the page to keep it clear of the floating
    // composer (0 where it lets the page run under the composer): a page that keeps a clearance
    // of its own from the window's foot takes this much off it.
    VALUE_PROPERTY(double, pageBottomInset, setPageBottomInset, pageBottomInsetChanged, _pageBottomInset)
public:
    static ShellChromeState& instance();
    static ShellChromeState* create(QQmlEngine*, QJSEngine*);

    bool middleColumnCollapsed() const { return _middleCollapsed; }
    void setMiddleColumnCollapsed(bool v);
    bool conversationListInShell() const { return _listInShell; }
    void setConversationListInShell(bool v);
    void setFirstFrameShown(bool v);
    Q_INVOKABLE void pageTopBarShown();
    Q_INVOKABLE void pageTopBarGone();
    Q_INVOKABLE void toggleConsole();
    Q_INVOKABLE void toggleMiddleColumn();

signals:
    void consoleVisibleChanged();
    void consoleHeightChanged();
    void middleColumnCollapsedChanged();
    void shellTopBarMountedChanged();
    void conversationListInShellChanged();
    void pageTopBarsChanged();
    void firstFrameShownChanged();
    void firstPageMakingChanged();
    void pageBottomInsetChanged();

private:
    ShellChromeState() = default;
    bool _consoleVisible = false;
    double _consoleHeight = 240.0;
    bool _middleCollapsed = false;
    bool _topBarMounted = false;
    bool _listInShell = false;
    int _pageTopBars = 0;
    bool _firstFrameShown = true;
    bool _firstPageMaking = false;
    double _pageBottomInset = 0.0;
};

// A page's wishes for the top bar: "title" (absent: none), "actions" (list of components),
// "showBack" (absent: decide automatically), "backAction" (a function or absent), "hideMiddleToggles".
// Registrations stack: the most recent one shows; removing it brings back the one below.
class PageChromeRegistry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    READ_PROPERTY(QVariantMap, current, currentChanged, _current)
public:
    static PageChromeRegistry& instance();
    static PageChromeRegistry* create(QQmlEngine*, QJSEngine*);

    // Returns the handle of the new registration.
    Q_INVOKABLE int push(const QVariantMap& chrome);
    Q_INVOKABLE void pop(int handle);
    Q_INVOKABLE void replace(int handle, const QVariantMap& chrome);
    int size() const { return int(_stack.size()); }

signals:
    void currentChanged();

private:
    PageChromeRegistry() = default;
    void setCurrent(const QVariantMap& chrome);
    struct Entry {
        int handle;
        QVariantMap chrome;
    };
    QList<Entry> _stack;
    QVariantMap _current;  // the empty chrome
    int _next = 1;
};
