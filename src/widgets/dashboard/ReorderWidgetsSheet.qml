import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme
import App.Views.Dashboard

// The reorder sheet: the dashboard's visible widgets as a draft the user drags into a new order
// (or moves with the arrow keys on a row's handle), saved in one step. "Cancel" drops the draft.
AppPopup {
    id: sheet
    objectName: "reorderWidgetsSheet"
    property var titles: []        // {shapeId, title} from the caller
    property bool result: false
    // A failed save's message, for the caller's snack bar.
    signal snack(string message)
    signal done(bool saved)
    modal: true
    parent: T.Overlay.overlay
    width: parent ? parent.width : 400
    height: parent ? parent.height * 0.75 : 600
    y: parent ? parent.height - height : 0
    padding: 0
    closePolicy: model.saving ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Item {}
    onAboutToShow: { result = false; model.open(titles) }
    onClosed: done(result)

    ReorderSheetModel {
        id: model
        objectName: "reorderSheetModel"
        onFinished: function(saved, message) {
            sheet.result = saved
            sheet.close()
            if (!saved) sheet.snack(message)
        }
    }

    contentItem: Rectangle {
        color: AppTheme.bg
        radius: 18
        // Square bottom corners.
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 18; color: AppTheme.bg }
        Column {
            id: top
            width: parent.width
            Item { width: 1; height: 8 }
            Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 36; height: 4; radius: 2; color: Qt.rgba(0, 0, 0, 0.12) }
            Item { width: 1; height: 4 }
            Item {
                width: parent.width
                height: 64
                Column {
                    anchors { left: parent.left; leftMargin: 20; right: actions.left; verticalCenter: parent.verticalCenter }
                    spacing: 2
                    AppText { text: "Reorder widgets"; size: 20; weight: 600; letterSpacing: 0.15; color: AppTheme.txtPrimary }
                    AppText { text: "Drag the handle to reorder"; size: 14; weight: 300; letterSpacing: 0.25; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.75) }
                }
                Row {
                    id: actions
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    spacing: 4
                    TextActionButton {
                        objectName: "reorderCancel"
                        text: "Cancel"
                        enabled: !model.saving
                        textColor: AppTheme.txtSecondary
                        anchors.verticalCenter: parent.verticalCenter
                        onClicked: { sheet.result = false; sheet.close() }
                    }
                    AbstractButton {
                        id: saveButton
                        objectName: "reorderSave"
                        enabled: !model.saving
                        width: Math.max(64, label.implicitWidth + 32); height: 36
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: "Save"
                        onClicked: model.save()
                        Keys.onReturnPressed: if (enabled) model.save()
                        background: Rectangle { radius: 8; color: "#D97548"; opacity: saveButton.enabled || model.saving ? 1 : 0.6
                                                FocusRing { control: saveButton; ringRadius: 8 } }
                        contentItem: Item {
                            AppText { id: label; anchors.centerIn: parent; visible: !model.saving; text: "Save"; weight: 600; color: "white" }
                            SpinnerIndicator { anchors.centerIn: parent; visible: model.saving; width: 14; height: 14; color: "white" }
                        }
                    }
                }
            }
        }
        AppText {
            objectName: "reorderEmpty"
            visible: model.rows.length === 0
            anchors { top: top.bottom; left: parent.left; right: parent.right; margins: 24 }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Your dashboard is empty. Add widgets first."
            size: 16; color: AppTheme.txtSecondary
        }
        Rectangle {
            visible: model.rows.length > 0
            anchors { top: top.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 12; rightMargin: 12; bottomMargin: 12 }
            radius: 12
            color: Qt.rgba(0, 0, 0, 0.025)
            ListView {
                id: list
                objectName: "reorderList"
                anchors.fill: parent
                anchors.margins: 8
                clip: true
                model: model.rows
                interactive: !model.saving
                // The row an arrow key moved keeps the keys: every move makes the rows anew.
                readonly property RowKeysKeeper rowKeys: RowKeysKeeper {}
                function stepKeyed(index, shapeId, delta) {
                    rowKeys.keep(shapeId)
                    model.step(index, delta)
                }
                delegate: Item {
                    id: row
                    required property int index
                    required property var modelData
                    width: list.width
                    height: 56 + 6
                    Component.onCompleted: list.rowKeys.made(modelData.shapeId, handle)
                    DropArea {
                        anchors.fill: parent
                        keys: ["reorder-row"]
                        onDropped: function(drag) {
                            const from = drag.source.rowIndex
                            model.move(from, from < row.index ? row.index + 1 : row.index)
                        }
                    }
                    Rectangle {
                        id: card
                        property int rowIndex: row.index
                        y: 3
                        width: parent.width; height: 56
                        radius: 10
                        color: AppTheme.bgCard
                        Drag.active: handleArea.drag.active
                        Drag.keys: ["reorder-row"]
                        Drag.hotSpot.y: 28
                        states: State {
                            when: handleArea.drag.active
                            ParentChange { target: card; parent: list }
                        }
                        border.width: handleArea.drag.active ? 1 : AppTheme.hairline
                        border.color: handleArea.drag.active ? Qt.rgba(0, 0, 0, 0.25) : AppTheme.bdrHairline
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 8
                            spacing: 8
                            AbstractButton {
                                id: handle
                                objectName: "reorderHandle"
                                width: 26; height: 40
                                focusPolicy: Qt.StrongFocus
                                Accessible.name: "Move " + (row.modelData.title || "")
                                Keys.onUpPressed: list.stepKeyed(row.index, row.modelData.shapeId, -1)
                                Keys.onDownPressed: list.stepKeyed(row.index, row.modelData.shapeId, 1)
                                background: Item { FocusRing { control: handle; ringRadius: 6 } }
                                contentItem: Item {
                                    TileGlyph { anchors.centerIn: parent; code: 0xF01DD; size: 18; color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.6) }
                                }
                                MouseArea {
                                    id: handleArea
                                    anchors.fill: parent
                                    cursorShape: Qt.OpenHandCursor
                                    enabled: !model.saving
                                    drag.target: card
                                    drag.axis: Drag.YAxis
                                    onReleased: { card.Drag.drop(); card.x = 0; card.y = 3 }
                                }
                            }
                            AppText {
                                objectName: "reorderRowTitle"
                                anchors.verticalCenter: parent.verticalCenter
                                width: list.width - 60
                                text: row.modelData.title
                                size: 16; weight: 500
                                color: AppTheme.txtPrimary
                            }
                        }
                    }
                }
            }
        }
    }
}
