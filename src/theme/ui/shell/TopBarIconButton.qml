import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// A 32 × 32 icon button of a top bar: a glyph in the secondary text colour, highlighted on hover,
// with the keyboard focus ring.
AbstractButton {
    id: button
    property string glyph
    property string tip
    property int iconSize: 18
    property color tint: AppTheme.txtSecondary
    property bool active: true

    width: 32
    height: 32
    opacity: active ? 1 : 0.4
    enabled: active
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: tip

    background: Rectangle {
        radius: 8
        color: button.hovered && button.active ? AppTheme.subtleOverlay(0.06) : "transparent"
        FocusRing { control: button; ringRadius: 8 }
    }
    contentItem: Text {
        textFormat: Text.PlainText
        text: button.glyph
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: button.iconSize
        color: button.tint
    }
    HoverHandler { cursorShape: button.active ? Qt.PointingHandCursor : Qt.ArrowCursor }
    ToolTip.visible: (hovered || visualFocus) && tip !== ""
    ToolTip.text: tip
    ToolTip.delay: 500
}
