import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The document grids' own menu of a column: freeze it to the start or the end (a frozen one:
// unfreeze it, or move it to the other side), fit its width to its longest text, hide it, choose
// the shown columns. A grid that filters adds its filter lines after these.
GridMenu {
    id: menu
    // The grid's model (freezeColumn, frozenSide, hideColumn, columns).
    property var model
    property GridColumnLayout layout
    property var columnsDialog
    property int column: -1
    // "start", "end" or "" for the column the menu is open for.
    property string side: ""

    // Opened under the column's menu button (none: where the pointer is).
    function openFor(column, button) {
        menu.column = column
        menu.side = menu.model.frozenSide(column)
        if (button) menu.popup(button, 0, button.height)
        else menu.popup()
    }

    GridMenuItem {
        objectName: "gridFreezeFirst"
        text: menu.side !== "" ? "Unfreeze" : "Freeze to start"
        onTriggered: menu.model.freezeColumn(menu.column, menu.side !== "" ? "" : "start")
    }
    GridMenuItem {
        objectName: "gridFreezeOther"
        text: menu.side === "end" ? "Freeze to start" : "Freeze to end"
        onTriggered: menu.model.freezeColumn(menu.column, menu.side === "end" ? "start" : "end")
    }
    GridMenuItem { objectName: "gridAutoFit"; text: "Auto fit"; onTriggered: menu.layout.autoFit(menu.column) }
    GridMenuItem { objectName: "gridHideColumn"; text: "Hide column"; enabled: !!menu.model && menu.model.columns > 1
               onTriggered: menu.model.hideColumn(menu.column) }
    GridMenuItem { objectName: "gridSetColumns"; text: "Set columns"; onTriggered: menu.thenOpen(() => menu.columnsDialog.open()) }
}
