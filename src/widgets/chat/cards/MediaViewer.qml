import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// A picture over the whole window, fitted, on a dark veil; Escape, the close button or a click
// on the veil closes it.
Popup {
    id: viewer
    property string url: ""
    parent: T.Overlay.overlay
    x: 0; y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle { color: Qt.rgba(0, 0, 0, 0.86) }
    contentItem: Item {
        MouseArea { anchors.fill: parent; onClicked: viewer.close() }
        Image {
            anchors.fill: parent
            anchors.margins: 48
            source: viewer.url.length > 0 ? ChatTools.imageSource(viewer.url) : ""
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
        AbstractButton {
            id: close
            objectName: "mediaViewerClose"
            anchors { top: parent.top; right: parent.right; margins: 12 }
            width: 36; height: 36
            focus: true
            focusPolicy: Qt.StrongFocus
            Accessible.name: "Close"
            onClicked: viewer.close()
            background: Rectangle {
                radius: 18
                color: Qt.rgba(1, 1, 1, close.hovered ? 0.2 : 0.12)
                FocusRing { control: close; ringRadius: 18 }
            }
            contentItem: SvgIcon { source: "assets/icons/ui_close.svg"; color: "white"; width: 16; height: 16 }
        }
    }
}
