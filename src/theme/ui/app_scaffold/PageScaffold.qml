import QtQuick
import QtQuick.Window
import App.Core
import App.Theme

// Registers the page's top-bar wishes for as long as the page exists and shows its content. Below
// the desktop breakpoint the shell has no top bar, so the page gets its own app bar over the
// content (title, back or the drawer, actions) unless it draws a header of its own. A page that
// covers the window (shown outside the shell) has no shell top bar at any width: it draws the
// page top bar itself, which also keeps the window's caption buttons and drag strip clear.
Item {
    id: scaffold
    default property alias content: holder.data
    property var title: undefined
    property var actions: []
    property var showBack: undefined      // true, false, or undefined: the top bar decides
    property var backAction: null
    property bool hideMiddleToggles: false
    // Off for a page whose narrow layout draws its own header.
    property bool narrowAppBar: true
    // The media width: the window's, or the zoomed pane's when a zoom scope sets it.
    readonly property var zoomContent: scaffold.Window.window && scaffold.parent ? PageMedia.zoomContentOf(scaffold) : null
    readonly property real mediaWidth: zoomContent ? zoomContent.zoomMediaWidth : (Window.window ? Window.window.width : width)
    readonly property bool coversWindow: scaffold.Window.window && scaffold.parent ? PageMedia.coversWindow(scaffold) : false
    readonly property bool narrow: narrowAppBar && mediaWidth < 840 && !coversWindow
    // Unsaid, the page can go back wherever the router can, or where its own action leads.
    readonly property bool backShown: showBack !== undefined && showBack !== null
                                      ? showBack
                                      : ((AppScope.router && AppScope.router.canPop) || !!backAction)
    property int _handle: -1

    function chrome() {
        let c = { actions: actions, hideMiddleToggles: hideMiddleToggles }
        if (title !== undefined && title !== null) c.title = title
        if (showBack !== undefined && showBack !== null) c.showBack = showBack
        if (backAction) c.backAction = backAction
        return c
    }
    function update() { if (_handle >= 0) PageChromeRegistry.replace(_handle, chrome()) }
    onTitleChanged: update()
    onActionsChanged: update()
    onShowBackChanged: update()
    onBackActionChanged: update()
    onHideMiddleTogglesChanged: update()
    Component.onCompleted: _handle = PageChromeRegistry.push(chrome())
    Component.onDestruction: if (_handle >= 0) PageChromeRegistry.pop(_handle)

    NarrowAppBar {
        id: appBar
        visible: scaffold.narrow
        width: parent.width
        height: scaffold.narrow ? 56 : 0
        title: scaffold.title !== undefined && scaffold.title !== null ? scaffold.title : ""
        showBack: scaffold.backShown
        backAction: scaffold.backAction
        actions: scaffold.actions
    }
    // Made only while the page covers the window: the bar counts itself among the window's top bars.
    Loader {
        id: topBar
        active: scaffold.coversWindow
        width: parent.width
        sourceComponent: PageTopBar {
            title: scaffold.title
            showBack: scaffold.backShown
            backAction: scaffold.backAction
            actions: scaffold.actions
        }
    }
    Item { id: holder; anchors.fill: parent; anchors.topMargin: topBar.active ? 52 : appBar.height }
}
