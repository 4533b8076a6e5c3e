import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// A document grid's own menu: on the card colour with square corners, like the grid, its lines in
// the theme's font (GridMenuItem). The arrows walk it, Enter or Space chooses, Escape closes;
// closed, it gives the keys back to the grid that held them, so its arrows go on from there.
Menu {
    id: menu
    readonly property KeyboardReturn _keysBack: KeyboardReturn { popup: menu }
    // A line that opens a dialog opens it once the menu has closed and given the keys back, so
    // that the dialog in turn gives them back to what opened the menu, not to the gone menu.
    function thenOpen(dialogOpen) {
        if (menu.visible)
            _afterClose = dialogOpen
        else
            dialogOpen()
    }
    property var _afterClose: null
    onClosed: {
        _keysBack.handBack()
        const next = _afterClose
        _afterClose = null
        if (next)
            next()
    }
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
