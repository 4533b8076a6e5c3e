import QtQuick
import App.Core
import App.Theme

// The neutral box where a picture is missing, still loading or broken: one muted grey, the same in
// both themes, at 12 % behind a centred picture glyph at full strength.
Rectangle {
    id: box
    readonly property color grey: "#8E8E93"
    color: Qt.rgba(grey.r, grey.g, grey.b, 0.12)
    Accessible.role: Accessible.Graphic
    Accessible.name: "No media"
    SvgIcon {
        anchors.centerIn: parent
        width: Math.max(12, Math.min(28, Math.min(box.width, box.height) * 0.4))
        height: width
        source: "assets/icons/ui_image.svg"
        color: box.grey
    }
}
