import QtQuick
import App.Core
import App.Theme
import App.Views.Dashboard

// The dashboard's "Add a widget": new widgets are asked for in words, in a fresh assistant
// conversation inside a sheet. `finished` follows every closing of the sheet, so the dashboard
// refreshes and a widget made in the conversation shows at once.
TileIconButton {
    id: entry
    objectName: "addWidget"
    code: 0xF0415  // plus
    glyphSize: 18
    tip: "Add a widget"
    tint: AppTheme.txtSecondary
    // The sheet while it is open.
    property AddWidgetChatSheet sheet: null
    signal finished()
    onClicked: entry.openSheet()

    function openSheet() {
        entry.sheet = sheetComponent.createObject(entry) as AddWidgetChatSheet
        entry.sheet.open()
    }
    Component {
        id: sheetComponent
        // Its own handler: one connected from outside still ran on a sheet going with the
        // dashboard, and threw.
        AddWidgetChatSheet {
            onFinished: entry.finished()
            onClosed: destroy()
        }
    }
}
