import QtQuick
import App.Core
import App.Theme

// Registers the page's top-bar wishes for as long as the page exists; shows its content unchanged.
Item {
    id: scaffold
    default property alias content: holder.data
    property var title: undefined
    property var actions: []
    property var showBack: undefined      // true, false, or undefined: the top bar decides
    property var backAction: null
    property bool hideMiddleToggles: false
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

    Item { id: holder; anchors.fill: parent }
}
