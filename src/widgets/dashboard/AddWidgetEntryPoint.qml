import QtQuick
import QtQuick.Templates as T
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
    property T.Popup sheet: null
    signal finished()
    onClicked: entry.openSheet()

    // The sheet by its address: its conversation view and everything that view draws load when
    // the sheet is first asked for, not with the dashboard that every restored start shows.
    function openSheet() {
        const component = Qt.createComponent("AddWidgetChatSheet.qml")
        entry.sheet = component.createObject(entry) as T.Popup
        if (entry.sheet)
            entry.sheet.open()
    }
    // The entry's own handlers, not ones connected from outside: those still ran on a sheet going
    // with the dashboard, and threw.
    Connections {
        target: entry.sheet
        ignoreUnknownSignals: true
        function onFinished() { entry.finished() }
        function onClosed() { entry.sheet.destroy() }
    }
}
