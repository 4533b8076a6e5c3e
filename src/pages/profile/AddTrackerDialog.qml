import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// "Add Tracker": one row per tracker type (icon tile, title, arrow); a row closes the dialog with
// its type, "Cancel" and a tap outside close it with none. At most 400 px wide.
ElegantDialogFrame {
    id: dialog
    objectName: "addTrackerDialog"
    property var rows: []
    maxWidth: 400

    AppText { width: parent.width; text: "Add Tracker"; textStyle: "headlineSmall"; color: AppTheme.txtPrimary }
    AppText { width: parent.width; text: "Choose a content source to track"; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
    Item { width: 1; height: 8 }
    Repeater {
        model: dialog.rows
        delegate: AbstractButton {
            id: typeRow
            required property var modelData
            objectName: "addTracker_" + modelData.type
            width: parent.width
            height: 52
            focusPolicy: Qt.StrongFocus
            Accessible.name: modelData.title
            onClicked: dialog.closeWith(modelData.type)
            background: Rectangle { radius: 8; color: typeRow.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : "transparent"; FocusRing { control: typeRow; ringRadius: 8 } }
            contentItem: Item {
                IconTile { id: t; x: 4; anchors.verticalCenter: parent.verticalCenter; side: 32; icon: typeRow.modelData.icon }
                AppText { anchors { left: t.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                          text: typeRow.modelData.title; textFormat: Text.PlainText; weight: 600; color: AppTheme.txtPrimary }
                SvgIcon { anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                          width: 16; height: 16; source: "assets/icons/ui_chevron_right.svg"; color: AppTheme.txtTertiary }
            }
        }
    }
    Item { width: 1; height: 8 }
    Item {
        width: parent.width
        height: cancel.height
        TextActionButton { id: cancel; objectName: "addTrackerCancel"; anchors.right: parent.right; text: "Cancel"; onClicked: dialog.closeWith(null) }
    }
}
