import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import App.Core
import App.Theme

// The live picture of one camera in a 16:9 tile: the camera's player page in a web view (see
// CameraFeedSurface), a spinner while it loads and "Feed unreachable" with "Reload" when it
// failed, and a caption bar with the title and the reload, expand or collapse, open-in-browser
// and copy controls. Coming back after the window was hidden or minimised reloads the feed; a
// mere change of focus does not.
Item {
    id: tile
    property string url
    property string title
    property color accentColor: AppTheme.accent
    property real aspectRatio: 16 / 9
    property bool expandedView: false
    readonly property alias isLoading: surface.isLoading
    readonly property alias hasError: surface.hasError
    readonly property alias reloadCount: surface.reloadCount
    readonly property alias webView: surface.webView
    // How long the feed's page may take to load before it counts as unreachable.
    property alias loadTimeoutMs: surface.loadTimeoutMs
    // Set while the window is hidden or minimised (or the application hidden or suspended): the
    // next return to the foreground reloads.
    property bool awayFromForeground: false
    signal toggleExpand()

    implicitWidth: 480
    implicitHeight: width / aspectRatio

    function reload() { surface.reload() }
    function copyUrl() {
        UiLogic.copyText(tile.url)
        ToastQueue.showToast("Camera embed URL copied", "", "success")
    }
    function leaveForeground() { awayFromForeground = true }
    function resumed() {
        if (!awayFromForeground)
            return
        awayFromForeground = false
        reload()
    }

    Connections {
        target: Qt.application
        function onStateChanged(state) {
            if (state === Qt.ApplicationHidden || state === Qt.ApplicationSuspended)
                tile.leaveForeground()
            else if (state === Qt.ApplicationActive)
                tile.resumed()
        }
    }
    Connections {
        target: tile.Window.window
        function onVisibilityChanged(visibility) {
            if (visibility === Window.Minimized || visibility === Window.Hidden)
                tile.leaveForeground()
            else
                tile.resumed()
        }
    }

    CameraFeedSurface {
        id: surface
        anchors.fill: parent
        url: tile.url
        accentColor: tile.accentColor
        reloadable: true
    }
    Rectangle {
        id: caption
        objectName: "captionBar"
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.max(28, captionText.implicitHeight) + 16
        radius: 0
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0) }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.55) }
        }
        AppText {
            id: captionText
            objectName: "captionText"
            x: 12
            width: controls.x - 8 - x
            anchors.verticalCenter: parent.verticalCenter
            text: tile.title
            size: 13
            weight: 600
            color: "white"
        }
        Row {
            id: controls
            x: parent.width - 12 - width
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            CameraControlButton { objectName: "reloadFeed"; tip: "Reload feed"; glyph: "refresh"; onClicked: tile.reload() }
            CameraControlButton { objectName: "expandToggle"; tip: tile.expandedView ? "Collapse" : "Expand"; glyph: tile.expandedView ? "collapse" : "expand"; onClicked: tile.toggleExpand() }
            CameraControlButton { objectName: "openBrowser"; tip: "Open in browser"; glyph: "external"; onClicked: UiLogic.openExternal(tile.url) }
            CameraControlButton { objectName: "copyUrl"; tip: "Copy embed URL"; glyph: "copy"; onClicked: tile.copyUrl() }
        }
    }
}
