import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// A line of a document grid's own menu: the theme's font and colours, a faint square highlight
// under the pointer or the keyboard (the keyboard's line with the focus ring), a destructive line
// in the error colour.
MenuItem {
    id: line
    property bool destructive: false
    implicitHeight: 32
    leftPadding: 12
    rightPadding: 12
    font.family: AppTheme.fontFamily
    contentItem: AppText {
        objectName: "gridMenuItemText"
        text: line.text
        textStyle: "bodySmall"
        color: !line.enabled ? AppTheme.txtTertiary : line.destructive ? AppTheme.errorText : AppTheme.txtPrimary
    }
    background: Rectangle {
        implicitWidth: 200
        radius: 0
        color: line.highlighted ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08) : "transparent"
        // The line the arrows are on shows the ring; one under the pointer only its highlight.
        FocusRing { control: line; ringRadius: 0 }
    }
}
