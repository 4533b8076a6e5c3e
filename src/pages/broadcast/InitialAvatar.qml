import QtQuick
import App.Theme

// The first letter of a person's name on a circle shaded from indigo to violet.
Rectangle {
    id: avatar
    property string initial: "?"
    width: 28
    height: width
    radius: width / 2
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: "#3D4A94" }
        GradientStop { position: 1; color: "#6A3D94" }
    }
    AppText {
        anchors.centerIn: parent
        text: avatar.initial
        size: avatar.width * 0.45
        weight: 700
        color: "#FFFFFF"
    }
}
