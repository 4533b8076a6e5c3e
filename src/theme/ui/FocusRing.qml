import QtQuick
import App.Core
import App.Theme

// The keyboard focus mark drawn around a focused control.
Rectangle {
    // Any item; only controls have visualFocus (keyboard focus, not a click).
    property var control
    property real ringRadius: 8
    anchors.fill: parent
    anchors.margins: -3
    radius: ringRadius + 3
    color: "transparent"
    border.width: 2
    border.color: AppTheme.withAlpha(AppTheme.primary, 0.6)
    visible: control && control.visualFocus
}
