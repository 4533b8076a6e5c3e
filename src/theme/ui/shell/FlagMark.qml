import QtQuick
import App.Core
import App.Theme

// The brand's flag drawn at a given size: India for quorvel, the USA for every other brand.
Item {
    id: flag
    property real size: 16
    width: size
    height: size
    Rectangle {
        anchors.centerIn: parent
        width: flag.size
        height: flag.size * 0.66
        radius: 2
        clip: true
        color: "white"
        Column {
            anchors.fill: parent
            visible: ShellTheme.madeInIndia
            Rectangle { width: parent.width; height: parent.height / 3; color: "#FF9933" }
            Rectangle { width: parent.width; height: parent.height / 3; color: "white"
                Rectangle { anchors.centerIn: parent; width: parent.height * 0.8; height: width; radius: width / 2; color: "#000080" } }
            Rectangle { width: parent.width; height: parent.height / 3; color: "#138808" }
        }
        Column {
            id: stripes
            anchors.fill: parent
            visible: !ShellTheme.madeInIndia
            // Sized from the column by id: a delegate loses its parent while the view is torn down.
            Repeater {
                model: 7
                Rectangle { width: stripes.width; height: stripes.height / 7; color: index % 2 === 0 ? "#B22234" : "white" }
            }
        }
        Rectangle { visible: !ShellTheme.madeInIndia; width: parent.width * 0.45; height: parent.height * 0.54; color: "#3C3B6E" }
    }
}
