import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A workbook, read-only: one tab per sheet over the sheet's table, its first row as the header.
Item {
    id: root
    property var buffer
    readonly property int cellWidth: 140
    readonly property int cellHeight: 30
    XlsxSheetModel { id: sheet; buffer: root.buffer }

    Row {
        id: tabs
        height: 40
        leftPadding: 8
        spacing: 4
        Repeater {
            model: sheet.sheetNames
            delegate: TextActionButton {
                required property string modelData
                anchors.verticalCenter: parent.verticalCenter
                text: modelData
                textColor: modelData === sheet.activeSheet ? "#D97548" : AppTheme.txtSecondary
                onClicked: sheet.activeSheet = modelData
            }
        }
    }
    Item {
        id: headerArea
        anchors.top: tabs.bottom
        width: parent.width
        height: root.cellHeight
        clip: true
        Row {
            x: -table.contentX
            Repeater {
                model: sheet.columns
                delegate: Rectangle {
                    id: head
                    required property int index
                    width: root.cellWidth; height: root.cellHeight
                    color: AppTheme.withAlpha(AppTheme.txtPrimary, 0.04)
                    border.color: AppTheme.sidebarBorderColor
                    AppText { x: 8; width: parent.width - 16; anchors.verticalCenter: parent.verticalCenter
                              textStyle: "labelMedium"; weight: Font.DemiBold; color: AppTheme.txtPrimary
                              text: sheet.activeSheet !== "" ? sheet.headerText(head.index) : "" }
                }
            }
        }
    }
    TableView {
        id: table
        objectName: "xlsxTable"
        anchors.top: headerArea.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: sheet
        boundsBehavior: Flickable.StopAtBounds
        columnWidthProvider: function() { return root.cellWidth }
        rowHeightProvider: function() { return root.cellHeight }
        ScrollBar.vertical: ScrollBar {}
        ScrollBar.horizontal: ScrollBar {}
        delegate: Rectangle {
            id: cell
            required property string display
            implicitWidth: root.cellWidth
            implicitHeight: root.cellHeight
            color: "transparent"
            border.color: AppTheme.sidebarBorderColor
            AppText { x: 8; width: parent.width - 16; anchors.verticalCenter: parent.verticalCenter
                      textStyle: "bodySmall"; color: AppTheme.txtPrimary; text: cell.display }
        }
    }
    AppText { anchors.centerIn: parent; visible: sheet.sheetNames.length === 0; textStyle: "bodySmall"; text: "This workbook has no sheets to show." }
}
