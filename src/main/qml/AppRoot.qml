import QtQuick
import QtQuick.Window
import App.Core
import App.Theme

// The root window. Every routed page is shown inside it.
Window {
    id: root
    width: 1280
    height: 800
    minimumWidth: 480
    minimumHeight: 560
    visible: false
    title: "App"
    color: "#101012"

    Text {
        anchors.centerIn: parent
        color: "#e8e8ea"
        font.pixelSize: 14 * AppScale.textScale
        text: AppScope.router ? AppScope.router.location : ""
    }

    ToastHost {}
}
