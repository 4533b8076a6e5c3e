import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A link shown as its own text: underlined, medium weight, in the accent colour; a tap follows
// the app's link rules (in-app paths on the router; http, https and mailto outside).
AbstractButton {
    id: link
    property string label: ""
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Link
    Accessible.name: label
    implicitWidth: text.implicitWidth
    implicitHeight: text.implicitHeight + 4
    width: Math.min(implicitWidth, parent ? parent.width : implicitWidth)
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    background: FocusRing { control: link; ringRadius: 4 }
    contentItem: AppText {
        id: text
        text: link.label
        size: 15
        weight: Font.Medium
        color: "#D97548"
        font.underline: true
    }
}
