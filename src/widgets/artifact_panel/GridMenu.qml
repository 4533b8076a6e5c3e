import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// A document grid's own menu: on the card colour with square corners, like the grid, its lines in
// the theme's font (GridMenuItem). The arrows walk it, Enter or Space chooses, Escape closes.
Menu {
    id: menu
    topPadding: 4
    bottomPadding: 4
    palette.window: AppTheme.bgCard
    palette.windowText: AppTheme.txtPrimary
    background: Rectangle {
        objectName: "gridMenuBackground"
        implicitWidth: 220
        color: AppTheme.bgCard
        radius: 0
        border.width: 1
        border.color: AppTheme.documentGridLine
    }
    delegate: GridMenuItem {}
}
