import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A control of a camera's caption bar: a 16 px white glyph ("assets/icons/ui_" + glyph) in a
// 28 px round button with the design's tooltip and its focus ring.
AbstractButton {
    id: control
    property string tip
    property string glyph
    width: 28; height: 28
    hoverEnabled: true
    activeFocusOnTab: true
    Accessible.name: tip
    background: Rectangle { radius: 14; color: control.pressed ? Qt.rgba(1, 1, 1, 0.25) : control.hovered ? Qt.rgba(1, 1, 1, 0.12) : "transparent"; FocusRing { control: control; ringRadius: 14 } }
    contentItem: Item { SvgIcon { anchors.centerIn: parent; width: 16; height: 16; source: "assets/icons/ui_" + control.glyph + ".svg"; color: "white" } }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    ToolTipSlot { shown: (control.hovered || control.visualFocus) && control.tip !== ""; text: control.tip }
}
