import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A small glyph button of a tile or the dashboard's top bar: keyboard focus with a ring, a
// tooltip, and no action while disabled.
AbstractButton {
    id: button
    property int code: 0
    property real glyphSize: 18
    property color tint: AppTheme.txtTertiary
    property real tintOpacity: 1
    property string tip
    property real spin: 0
    implicitWidth: 32
    implicitHeight: 32
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()
    Accessible.role: Accessible.Button
    Accessible.name: tip
    // Disabled while what it started is under way (the dashboard's refresh), it gets the keys back
    // with its ring.
    FocusRingKeeper {}
    background: Rectangle {
        radius: 8
        color: button.hovered && button.enabled ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"
        FocusRing { control: button }
    }
    contentItem: TileGlyph {
        code: button.code
        size: button.glyphSize
        color: button.tint
        opacity: button.tintOpacity * (button.enabled ? 1 : 0.5)
        rotation: button.spin
    }
    // A press puts the tip away until the pointer leaves: what the press opens (the dashboard's
    // menu) lies over the place the tip is drawn, and would cover it.
    property bool _tipPutAway: false
    onPressed: _tipPutAway = true
    onHoveredChanged: if (!hovered) _tipPutAway = false
    ToolTipSlot { shown: button.hovered && button.tip !== "" && !button._tipPutAway; text: button.tip }
}
