import QtQuick
import QtQuick.Window

// The app's one window, painted with the brand's splash before any network step; the root view
// is later created inside it, above the splash, which goes once the root view has drawn a frame.
// It imports nothing of the app's own modules, so it costs no more than a bare window to paint.
Window {
    id: window
    width: 1280
    height: 800
    minimumWidth: 480
    minimumHeight: 560
    visible: false
    // Frameless (the window draws its own caption buttons and resize edges): set by RootWindow as it
    // makes the window, before it is shown.

    // Given by the start-up before the first frame: the stored theme's colours and the brand's image.
    property color splashBackground: "#F5F1E8"
    property color splashForeground: "#1A1A1A"
    property color splashRing: "#D97548"
    property url splashImage

    color: splashBackground

    Item {
        id: splash
        objectName: "splash"
        anchors.fill: parent

        // A backend that never answers keeps the splash up for a long while: it can be moved...
        MouseArea {
            objectName: "splashDragArea"
            anchors.fill: parent
            onPressed: window.startSystemMove()
        }

        Image {
            objectName: "splashMark"
            anchors.centerIn: parent
            source: window.splashImage
            sourceSize.width: 120
            sourceSize.height: 120
            asynchronous: false
            smooth: true
        }

        // ...and closed.
        Rectangle {
            id: closeButton
            objectName: "splashCloseButton"
            anchors.top: parent.top
            anchors.right: parent.right
            width: 46
            height: 52
            activeFocusOnTab: true
            color: closeArea.containsMouse || closeArea.pressed ? "#C42B1C" : "transparent"
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Close")
            Accessible.onPressAction: window.close()
            Keys.onSpacePressed: window.close()
            Keys.onReturnPressed: window.close()
            Keys.onEnterPressed: window.close()

            readonly property color glyphColor: closeArea.containsMouse || closeArea.pressed ? "white" : window.splashForeground
            Repeater {
                model: [45, -45]
                Rectangle {
                    required property int modelData
                    anchors.centerIn: parent
                    width: 14
                    height: 1.5
                    antialiasing: true
                    rotation: modelData
                    color: closeButton.glyphColor
                }
            }
            // The keyboard focus ring, as on every other control.
            Rectangle {
                anchors.fill: parent
                anchors.margins: 3
                color: "transparent"
                border.width: 2
                border.color: window.splashRing
                visible: closeButton.activeFocus
            }
            MouseArea {
                id: closeArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: window.close()
            }
        }
    }
}
