import QtQuick
import App.Core
import App.Theme

// A competitor's initials on the brand gradient.
Rectangle {
    id: avatar
    property string initials: "?"
    property real side: 40
    width: side
    height: side
    radius: side >= 56 ? 8 : 6
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: "#3D4A94" }
        GradientStop { position: 1; color: "#6A3D94" }
    }
    AppText {
        anchors.centerIn: parent
        text: avatar.initials
        textFormat: Text.PlainText
        weight: 700
        size: avatar.side >= 56 ? 20 : 15
        color: "white"
    }
}
