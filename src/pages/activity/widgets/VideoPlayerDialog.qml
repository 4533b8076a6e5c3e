import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// A post's video over the page in black: a progress ring until it can play, then the video in a
// square frame with a seek bar, the position, play and pause, and the video's length; "Could not
// play video" when it cannot. The player exists only while the dialog is open, so Qt Multimedia
// loads only when a video is played.
AppPopup {
    id: dialog
    property string url: ""
    // Off in tests of the views that only check what opens.
    property bool makePlayer: true
    readonly property bool failed: body.item ? (body.item as VideoPlayerBody).failed : false
    readonly property bool ready: body.item ? (body.item as VideoPlayerBody).ready : false

    function show(address) {
        url = address
        open()
    }

    parent: T.Overlay.overlay
    x: 0; y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.87) }
    background: Rectangle { color: "black" }
    // Opened from the keys, the close button shows its ring: Return or Space will press it.
    onOpened: dialog.keysTo(closeButton)

    contentItem: Item {
        Loader {
            id: body
            objectName: "videoDialogPlayer"
            anchors.fill: parent
            anchors.margins: 48
            active: dialog.opened && dialog.makePlayer && MediaAssets.playableSource(dialog.url) !== ""
            source: "VideoPlayerBody.qml"
            onLoaded: (item as VideoPlayerBody).url = Qt.binding(() => dialog.url)
        }
        SpinnerIndicator {
            objectName: "videoDialogPreparing"
            anchors.centerIn: parent
            visible: !dialog.ready && !dialog.failed && body.active
        }
        Column {
            objectName: "videoDialogFailed"
            anchors.centerIn: parent
            visible: dialog.failed || (dialog.opened && MediaAssets.playableSource(dialog.url) === "")
            spacing: 8
            SvgIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 40; height: 40
                source: "assets/icons/ui_videocam_off.svg"
                color: Qt.rgba(1, 1, 1, 0.38)
            }
            AppText { text: "Could not play video"; color: "white" }
        }
        AbstractButton {
            id: closeButton
            objectName: "videoDialogClose"
            anchors { top: parent.top; right: parent.right; margins: 12 }
            width: 36; height: 36
            focusPolicy: Qt.StrongFocus
            Accessible.name: "Close"
            onClicked: dialog.close()
            background: Rectangle {
                radius: 18
                color: Qt.rgba(1, 1, 1, closeButton.hovered ? 0.2 : 0.12)
                FocusRing { control: closeButton; ringRadius: 18 }
            }
            contentItem: SvgIcon { source: "assets/icons/ui_close.svg"; color: "white"; width: 16; height: 16 }
        }
    }
}
