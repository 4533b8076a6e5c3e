import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// Brings one library document into the open conversation: the Markdown, CSV and Excel documents
// of the library, narrowed by kind and search text. A row tap closes the dialog first, then hands
// the document over as a referenced bound artifact (`picked`).
ElegantDialogFrame {
    id: sheet
    maxWidth: 520
    signal picked(var artifact)
    readonly property alias model: pickerModel

    onOpened: pickerModel.load()

    DocumentPickerModel {
        id: pickerModel
        onPicked: (artifact) => {
            sheet.closeWith(null)
            sheet.picked(artifact)
        }
    }

    Column {
        width: parent ? parent.width : 480
        spacing: 12
        height: Math.min(520, sheet.parent ? sheet.parent.height - 80 : 520)

        Item {
            width: parent.width
            height: 32
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 40
                text: "Bring a document into this conversation"
                textStyle: "bodyLarge"
                weight: Font.DemiBold
            }
            AbstractButton {
                id: closeButton
                objectName: "closeButton"
                anchors.right: parent.right
                width: 32; height: 32
                activeFocusOnTab: true
                hoverEnabled: true
                Accessible.name: "Close"
                AppToolTip { visible: closeButton.hovered; text: "Close" }
                onClicked: sheet.close()
                background: Rectangle { radius: 16; color: closeButton.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"; FocusRing { control: closeButton; ringRadius: 16 } }
                contentItem: Item { SvgIcon { anchors.centerIn: parent; width: 16; height: 16; source: "assets/icons/ui_close.svg"; color: AppTheme.txtSecondary } }
            }
        }

        PageSearchField {
            id: search
            objectName: "documentSearch"
            width: parent.width
            hintText: "Search documents"
            onTextChanged: pickerModel.searchText = text
        }

        Row {
            spacing: 8
            Repeater {
                id: kindChips
                // The chip chosen by the keys keeps them: a choice makes the chips anew.
                readonly property RowKeysKeeper rowKeys: RowKeysKeeper {}
                model: pickerModel.kinds
                delegate: AbstractButton {
                    id: chip
                    required property var modelData
                    objectName: "kindChip_" + modelData.kind
                    height: 32
                    width: chipLabel.implicitWidth + 28
                    activeFocusOnTab: true
                    checkable: false
                    Accessible.name: modelData.label
                    onClicked: {
                        kindChips.rowKeys.keep(visualFocus ? modelData.kind : "")
                        pickerModel.toggleKind(modelData.kind)
                    }
                    Component.onCompleted: kindChips.rowKeys.made(modelData.kind, chip)
                    background: Rectangle {
                        radius: 16
                        color: chip.modelData.selected ? AppTheme.withAlpha(AppTheme.accent, 0.18) : "transparent"
                        border.width: 1
                        border.color: chip.modelData.selected ? AppTheme.accent : AppTheme.bdrMedium
                        FocusRing { control: chip; ringRadius: 16 }
                    }
                    contentItem: AppText {
                        id: chipLabel
                        horizontalAlignment: Text.AlignHCenter
                        text: chip.modelData.label
                        textStyle: "labelMedium"
                        color: chip.modelData.selected ? AppTheme.accent : AppTheme.txtSecondary
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: parent.height - y

            SpinnerIndicator {
                anchors.centerIn: parent
                visible: pickerModel.loading
                color: AppTheme.accent
            }
            AppText {
                anchors.centerIn: parent
                width: parent.width - 32
                visible: !pickerModel.loading && pickerModel.error !== ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 6
                text: "Could not load documents.\n" + pickerModel.error
                color: AppTheme.warningClr
            }
            AppText {
                objectName: "emptyText"
                anchors.centerIn: parent
                width: parent.width - 32
                visible: !pickerModel.loading && pickerModel.error === "" && pickerModel.entries.length === 0
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 4
                text: pickerModel.emptyText
                color: AppTheme.txtSecondary
            }
            ListView {
                anchors.fill: parent
                visible: !pickerModel.loading && pickerModel.error === "" && pickerModel.entries.length > 0
                clip: true
                model: pickerModel.entries
                spacing: 2
                delegate: AbstractButton {
                    id: row
                    required property var modelData
                    width: ListView.view.width
                    height: 56
                    hoverEnabled: true
                    activeFocusOnTab: true
                    Accessible.name: modelData.fileName
                    onClicked: pickerModel.pick(modelData.id)
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    background: Rectangle {
                        radius: 10
                        color: row.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : "transparent"
                        FocusRing { control: row; ringRadius: 10 }
                    }
                    contentItem: Item {
                        SvgIcon {
                            id: kindIcon
                            x: 8
                            anchors.verticalCenter: parent.verticalCenter
                            width: 22; height: 22
                            source: row.modelData.kind === "csv" ? "assets/icons/ui_csv.svg"
                                  : row.modelData.kind === "xlsx" ? "assets/icons/ui_xlsx.svg" : "assets/icons/ui_document.svg"
                            color: AppTheme.txtSecondary
                        }
                        Column {
                            anchors.left: kindIcon.right
                            anchors.leftMargin: 12
                            anchors.right: age.left
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            AppText { width: parent.width; text: row.modelData.fileName; textStyle: "bodyMedium" }
                            AppText {
                                width: parent.width
                                visible: row.modelData.summary !== ""
                                text: row.modelData.summary
                                textStyle: "bodySmall"
                                color: AppTheme.txtSecondary
                            }
                        }
                        AppText {
                            id: age
                            anchors.right: parent.right
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.modelData.age
                            textStyle: "labelSmall"
                            color: AppTheme.txtTertiary
                        }
                    }
                }
            }
        }
    }
}
