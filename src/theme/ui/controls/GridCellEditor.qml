import QtQuick
import QtQuick.Templates as T
import App.Core
import App.Theme

// The editor that opens inside a document grid's cell, over the cell: its text where the cell
// draws it, in the cell's font, on the card colour inside the grid's accent frame, with the
// theme's selection. It only types; what Enter, Tab, Escape and the menu keys do is the grid's.
T.TextField {
    id: editor
    objectName: "gridCellEditor"
    // The grid's accent (the current cell's frame).
    property color frameColor: "#D97548"

    leftPadding: 10
    rightPadding: 10
    topPadding: 0
    bottomPadding: 0
    verticalAlignment: TextInput.AlignVCenter
    font: AppTheme.font("bodySmall")
    color: AppTheme.txtPrimary
    selectionColor: AppTheme.withAlpha(editor.frameColor, 0.25)
    selectedTextColor: AppTheme.txtPrimary
    background: Rectangle {
        color: AppTheme.bgCard
        border.color: editor.frameColor
        border.width: 2
    }
}
