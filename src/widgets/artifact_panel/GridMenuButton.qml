import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// A column title's menu button in the document grids: the small "≡" at the title's end that opens
// the grid's own menu of the column. Tab reaches it, Return or Space opens the menu, and it shows
// the focus ring while the keys are on it (also when a closed menu gives them back). Tab and
// Shift+Tab go on to the next or the previous column's button through the grid's keys; Down goes
// into the cells, at the column's first row.
AbstractButton {
    id: button
    property GridKeys gridKeys
    property int column: -1
    width: 22
    height: 22
    focusPolicy: Qt.StrongFocus
    Accessible.name: "Column menu"
    Keys.onTabPressed: (event) => { if (button.gridKeys) button.gridKeys.tabFromTitle(button.column, false); else event.accepted = false }
    Keys.onBacktabPressed: (event) => { if (button.gridKeys) button.gridKeys.tabFromTitle(button.column, true); else event.accepted = false }
    Keys.onDownPressed: (event) => { event.accepted = !!button.gridKeys && button.gridKeys.enterCells(button.column) }
    onActiveFocusChanged: if (button.activeFocus && button.gridKeys) button.gridKeys.titleFocused(button.column)
    contentItem: Text {
        textFormat: Text.PlainText
        text: "\u2261"
        font.pixelSize: 16
        color: AppTheme.txtSecondary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Item {
        FocusRing { control: button; ringRadius: 4 }
    }
}
