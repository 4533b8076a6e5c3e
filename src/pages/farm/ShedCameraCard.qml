import QtQuick
import App.Core
import App.Theme

// The shed's camera: the player page in a 16:9 area (no retry: once failed, "Feed unreachable"
// stays until the card is made anew) and a bar with the label and the open and copy controls.
Item {
    id: card
    objectName: "shedCameraCard"
    property string label
    property string embedUrl
    property color accentColor: AppTheme.accent
    readonly property alias isLoading: surface.isLoading
    readonly property alias hasError: surface.hasError
    readonly property alias webView: surface.webView
    property alias loadTimeoutMs: surface.loadTimeoutMs
    signal openRequested()
    signal copyRequested()
    implicitHeight: width * 9 / 16

    CameraFeedSurface {
        id: surface
        anchors.fill: parent
        url: card.embedUrl
        accentColor: card.accentColor
        reloadable: false
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.max(28, labelText.implicitHeight) + 16
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0) }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.55) }
        }
        AppText {
            id: labelText
            objectName: "cameraLabel"
            x: 12
            width: controls.x - 8 - x
            anchors.verticalCenter: parent.verticalCenter
            text: card.label
            size: 13
            weight: 600
            color: "white"
        }
        Row {
            id: controls
            x: parent.width - 12 - width
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            CameraControlButton { objectName: "openBrowser"; tip: "Open in browser"; glyph: "external"; onClicked: card.openRequested() }
            CameraControlButton { objectName: "copyUrl"; tip: "Copy embed URL"; glyph: "copy"; onClicked: card.copyRequested() }
        }
    }
}
