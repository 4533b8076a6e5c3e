#include "theme/shell_chrome.h"

#include <QJSEngine>

ShellChromeState& ShellChromeState::instance()
{
    static ShellChromeState* s = new ShellChromeState();
    return *s;
}
ShellChromeState* ShellChromeState::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}
void ShellChromeState::setMiddleColumnCollapsed(bool v)
{
    if (v == _middleCollapsed)
        return;
    _middleCollapsed = v;
    emit middleColumnCollapsedChanged();
}
void ShellChromeState::setFirstFrameShown(bool v)
{
    if (v == _firstFrameShown)
        return;
    _firstFrameShown = v;
    emit firstFrameShownChanged();
}
void ShellChromeState::setConversationListInShell(bool v)
{
    if (v == _listInShell)
        return;
    _listInShell = v;
    emit conversationListInShellChanged();
}
void ShellChromeState::pageTopBarShown()
{
    ++_pageTopBars;
    emit pageTopBarsChanged();
}
void ShellChromeState::pageTopBarGone()
{
    if (_pageTopBars == 0)
        return;
    --_pageTopBars;
    emit pageTopBarsChanged();
}
void ShellChromeState::toggleConsole()
{
    _consoleVisible = !_consoleVisible;
    emit consoleVisibleChanged();
}
void ShellChromeState::toggleMiddleColumn() { setMiddleColumnCollapsed(!_middleCollapsed); }

PageChromeRegistry& PageChromeRegistry::instance()
{
    static PageChromeRegistry* r = new PageChromeRegistry();
    return *r;
}
PageChromeRegistry* PageChromeRegistry::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void PageChromeRegistry::setCurrent(const QVariantMap& chrome)
{
    if (chrome == _current)
        return;
    _current = chrome;
    emit currentChanged();
}

int PageChromeRegistry::push(const QVariantMap& chrome)
{
    const int handle = _next++;
    _stack.append({handle, chrome});
    setCurrent(chrome);
    return handle;
}

void PageChromeRegistry::pop(int handle)
{
    for (qsizetype i = 0; i < _stack.size(); ++i)
        if (_stack[i].handle == handle) {
            _stack.removeAt(i);
            break;
        }
    setCurrent(_stack.isEmpty() ? QVariantMap{} : _stack.constLast().chrome);
}

void PageChromeRegistry::replace(int handle, const QVariantMap& chrome)
{
    for (Entry& e : _stack)
        if (e.handle == handle) {
            e.chrome = chrome;
            if (&e == &_stack.last())
                setCurrent(chrome);
            return;
        }
}
