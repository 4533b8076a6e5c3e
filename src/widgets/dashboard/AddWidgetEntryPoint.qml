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
    readonly property alias sheet: chatSheet.sheet
    signal finished()
    onClicked: entry.openSheet()

    // The sheet by its address: its conversation view and everything that view draws load when
    // the sheet is first asked for, not with the dashboard that every restored start shows.
    function openSheet() { chatSheet.open(Qt.resolvedUrl("AddWidgetChatSheet.qml"), {}) }
    SheetOnDemand { id: chatSheet; within: entry }
    // The entry's own handler, not one connected from outside: that still ran on a sheet going
    // with the dashboard, and threw.
    Connections {
        target: chatSheet.sheet
        ignoreUnknownSignals: true
        function onFinished() { entry.finished() }
    }
}
