import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Home

// One menu section of the command center: its heading and a card of rows, a divider between two.
Column {
    id: section
    property string title
    property var rows: []
    property string themeMode: "system"
    signal rowActivated(var row)
    width: parent ? parent.width : 0
    spacing: 0
    AppText { x: 4; text: section.title; size: 12; weight: 500; letterSpacing: 1.0; color: AppTheme.txtSecondary }
    Item { width: 1; height: 12 }
    CleanContainer {
        width: section.width
        height: rowsColumn.implicitHeight
        Column {
            id: rowsColumn
            width: parent.width
            Repeater {
                model: section.rows
                delegate: Column {
                    id: entry
                    required property var modelData
                    required property int index
                    width: rowsColumn.width
                    AbstractButton {
                        id: row
                        objectName: "hubRow_" + entry.modelData.label
                        width: parent.width
                        height: Math.max(56, label.implicitHeight + 36)
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: entry.modelData.label
                        onClicked: section.rowActivated(entry.modelData)
                        Keys.onReturnPressed: clicked()
                        background: Rectangle { radius: 12; color: row.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
                                                FocusRing { control: row; ringRadius: 12 } }
                        contentItem: Item {
                            Item {
                                id: iconSlot
                                x: 16; anchors.verticalCenter: parent.verticalCenter
                                width: 20; height: 20
                                SvgIcon {
                                    anchors.fill: parent
                                    visible: entry.modelData.action !== "theme" && entry.modelData.icon !== ""
                                    source: entry.modelData.icon ? "assets/icons/" + entry.modelData.icon + ".svg" : ""
                                    color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.8)
                                }
                                SvgIcon {
                                    anchors.fill: parent
                                    visible: entry.modelData.action === "theme"
                                    source: section.themeMode === "light" ? "assets/icons/sun.svg"
                                          : section.themeMode === "dark" ? "assets/icons/moon.svg" : "assets/icons/theme_system.svg"
                                    color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.8)
                                }
                            }
                            AppText {
                                id: label
                                anchors { left: iconSlot.right; leftMargin: 14; right: trail.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                                text: entry.modelData.label
                                size: 16; weight: 500
                                maximumLineCount: 2; wrapMode: Text.Wrap
                                color: AppTheme.txtPrimary
                            }
                            Row {
                                id: trail
                                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                                spacing: 0
                                Rectangle { objectName: "badgeDot"; visible: !!entry.modelData.badge; width: 8; height: 8; radius: 4; color: "#D97548"; anchors.verticalCenter: parent.verticalCenter }
                                Item { visible: !!entry.modelData.badge; width: 10; height: 1 }
                                SvgIcon { width: 18; height: 18; source: "assets/icons/ui_chevron_right.svg"; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.35) }
                            }
                        }
                    }
                    ElegantDivider { visible: entry.index < section.rows.length - 1; x: 16; width: parent.width - 32 }
                }
            }
        }
    }
}
