import QtQuick
import App.Core
import App.Theme

// The header action of a proposal card: "Edit" in view mode, "Done editing" while editing.
TextActionButton {
    id: toggle
    property bool editing: false
    signal toggled()
    objectName: "editToggle"
    text: editing ? "Done editing" : "Edit"
    textStyle: "labelMedium"
    textWeight: 500
    textColor: AppTheme.txtSecondary
    onClicked: toggled()
}
