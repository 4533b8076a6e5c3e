import QtQuick
import App.Core
import App.Theme

// The relevance score of a content item: "7.5 / 10" in a small bordered pill of its band's colours.
Rectangle {
    id: chip
    property string label: ""
    property color textColor: "black"
    property color fillColor: "white"
    property color borderColor: "black"
    implicitWidth: text.implicitWidth + 14
    implicitHeight: 20
    radius: 10
    color: fillColor
    border.width: 1
    border.color: borderColor
    AppText {
        id: text
        anchors.centerIn: parent
        text: chip.label
        size: 11
        weight: Font.DemiBold
        color: chip.textColor
    }
}
