import QtQuick
import QtQuick.Controls
import QtQuick.Window
import App.Core
import App.Theme

// The scaffold of most pages. At desktop widths (840 and up) the title, back button and actions go
// to the shell's top bar and the body is centred at clamp(width − 192, 0, maxWidth); narrower, a
// classic app bar with the title, the actions and a back button.
Rectangle {
    id: scaffold
    default property alias content: body.data
    property string title
    property Component introCard: null
    property Component floatingActionButton: null
    property var actions: []
    property bool showBack: false
    property var backAction: null
    property real maxWidth: 1280
    property bool scrollable: false
    property bool fullWidth: false
    // The media width: the window's, or the zoomed pane's when a zoom scope sets it. Looked up
    // again whenever the scaffold moves or enters a window.
    readonly property var zoomContent: scaffold.Window.window && scaffold.parent ? PageMedia.zoomContentOf(scaffold) : null
    property real mediaWidth: zoomContent ? zoomContent.zoomMediaWidth : (Window.window ? Window.window.width : width)
    readonly property bool expanded: mediaWidth >= 840
    readonly property real contentWidth: {
        const a = width - 192
        return a > 0 ? Math.min(Math.max(a, 0), maxWidth) : Math.min(maxWidth, width)
    }
    color: AppTheme.bg

    function goBack() { appBar.goBack() }

    // A page that makes something names its first field here: the field takes the keys as the
    // page opens, by the mouse or by the keys, so what is typed at once lands there and not on the
    // page. The navigator hands a page it shows the keys on the page itself, before it has slid
    // in: the first time the page gets them, they go on to the field (and the navigator leaves
    // them with a field the page chose). Escape still reaches the page: the field passes it on.
    property Item firstField: null
    property bool _firstFieldTook: false
    function _keysToFirstField() {
        if (!firstField || !firstField.visible || !firstField.enabled)
            return false
        firstField.forceActiveFocus(Qt.OtherFocusReason)
        return true
    }
    Component.onCompleted: _keysToFirstField()
    onActiveFocusChanged: if (activeFocus && !_firstFieldTook) _firstFieldTook = _keysToFirstField()

    // Only the expanded layout hands its title, actions and back control to the shell's top bar;
    // the narrow one shows its own app bar and registers nothing.
    Loader {
        anchors.fill: parent
        active: scaffold.expanded
        sourceComponent: PageScaffold {
            title: scaffold.title
            actions: scaffold.actions || []
            showBack: scaffold.showBack ? true : undefined
            backAction: scaffold.backAction
        }
    }

    NarrowAppBar {
        id: appBar
        visible: !scaffold.expanded
        width: parent.width
        height: scaffold.expanded ? 0 : 56
        title: scaffold.title
        showBack: scaffold.showBack
        backAction: scaffold.backAction
        actions: scaffold.actions
    }

    Flickable {
        id: flick
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        interactive: scaffold.scrollable
        contentWidth: width
        contentHeight: scaffold.scrollable ? column.height : height
        clip: true
        ScrollBar.vertical: ScrollBar { visible: scaffold.scrollable }
        Column {
            id: column
            width: scaffold.expanded && !scaffold.fullWidth ? scaffold.contentWidth : flick.width
            x: (flick.width - width) / 2
            Loader { id: intro; width: parent.width; sourceComponent: scaffold.introCard; active: scaffold.introCard !== null }
            Item {
                id: body
                width: parent.width
                // A body that scrolls itself fills what the intro card leaves of the pane.
                height: scaffold.scrollable ? childrenRect.height : Math.max(0, flick.height - intro.height)
            }
        }
    }
    // A body that does not scroll itself hands the wheel to the scroll view around the page.
    WheelHandler {
        target: null
        enabled: scaffold.expanded && !scaffold.scrollable
        onWheel: (event) => {
            const dy = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 120 * 48
            if (!PageMedia.scrollEnclosing(scaffold, -dy))
                event.accepted = false
        }
    }
    Loader {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        sourceComponent: scaffold.floatingActionButton
        active: scaffold.floatingActionButton !== null
    }
}
