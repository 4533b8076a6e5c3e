import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// A column title's menu button in the document grids: the small "≡" at the title's end that opens
// the grid's own menu of the column. Tab reaches it, Return or Space opens the menu, and it shows
// the focus ring while the keys are on it (also when a closed menu gives them back).
AbstractButton {
    id: button
    width: 22
    height: 22
    focusPolicy: Qt.StrongFocus
    Accessible.name: "Column menu"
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
