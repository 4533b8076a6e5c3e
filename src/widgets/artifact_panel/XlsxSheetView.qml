import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A workbook, read-only: the sheet shown as a grid (its first row the column titles, a blank one
// "Column N") over a strip of one tab per sheet; choosing a tab shows that sheet and makes it the
// workbook's active sheet (the one "Export … as CSV" takes).
Rectangle {
    id: root
    property var buffer
    readonly property int cellWidth: 160
    readonly property int cellHeight: 32
    readonly property int headerHeight: 36
    color: AppTheme.documentCanvas
    XlsxSheetModel { id: sheet; buffer: root.buffer }

    AppText {
        objectName: "xlsxNoSheets"
        anchors.centerIn: parent
        visible: sheet.sheetNames.length === 0
        textStyle: "bodySmall"; color: AppTheme.txtSecondary
        text: "Workbook contains no sheets."
    }

    Item {
        id: headerArea
        visible: sheet.sheetNames.length > 0
        width: parent.width
        height: root.headerHeight
        clip: true
        Row {
            x: -table.contentX
            Repeater {
                model: sheet.columns
                delegate: Rectangle {
                    id: head
                    required property int index
                    width: root.cellWidth; height: root.headerHeight
                    color: AppTheme.documentCanvas
                    border.width: 0.5
                    border.color: AppTheme.documentGridLine
                    AppText { objectName: "xlsxColumnTitle"; x: 10; width: parent.width - 20; anchors.verticalCenter: parent.verticalCenter
                              textStyle: "labelMedium"; weight: Font.DemiBold; color: AppTheme.txtSecondary; elide: Text.ElideRight
                              text: sheet.activeSheet !== "" ? sheet.headerText(head.index) : "" }
                }
            }
        }
    }
    TableView {
        id: table
        objectName: "xlsxTable"
        visible: sheet.sheetNames.length > 0
        anchors.top: headerArea.bottom
        anchors.bottom: tabStrip.top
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
            required property int row
            implicitWidth: root.cellWidth
            implicitHeight: root.cellHeight
            color: row % 2 === 1 ? (AppTheme.isDark ? "#252525" : "#F7F7F7") : AppTheme.documentCanvas
            border.width: 0.5
            border.color: AppTheme.documentGridLine
            AppText { x: 10; width: parent.width - 20; anchors.verticalCenter: parent.verticalCenter; elide: Text.ElideRight
                      maximumLineCount: 1; textStyle: "bodySmall"; color: AppTheme.txtPrimary; text: cell.display.replace(/\n/g, " ") }
            HoverHandler { id: cellHover }
            AppToolTip { delay: 400; y: -implicitHeight - 4; visible: cellHover.hovered && cell.display !== ""; text: cell.display }
        }
    }

    // One tab per sheet, even for a single sheet; the shown one on the canvas under an accent line.
    Rectangle {
        id: tabStrip
        objectName: "xlsxTabStrip"
        visible: sheet.sheetNames.length > 0
        anchors.bottom: parent.bottom
        width: parent.width
        height: visible ? 36 : 0
        color: AppTheme.subtleOverlay(0.03)
        Rectangle { width: parent.width; height: 0.5; color: AppTheme.documentGridLine }
        ListView {
            anchors.fill: parent
            orientation: ListView.Horizontal
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: sheet.sheetNames
            delegate: AbstractButton {
                id: tab
                objectName: "xlsxSheetTab"
                required property string modelData
                readonly property bool shown: modelData === sheet.activeSheet
                width: Math.max(80, label.implicitWidth + 28)
                height: tabStrip.height
                focusPolicy: Qt.StrongFocus
                Accessible.name: modelData
                onClicked: sheet.activeSheet = modelData
                background: Rectangle {
                    color: tab.shown ? AppTheme.documentCanvas : "transparent"
                    Rectangle { visible: tab.shown; width: parent.width; height: 2; color: "#D97548" }
                    FocusRing { control: tab; ringRadius: 0 }
                }
                contentItem: AppText {
                    id: label
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    textStyle: "labelMedium"
                    weight: tab.shown ? Font.DemiBold : Font.Normal
                    color: tab.shown ? AppTheme.txtPrimary : AppTheme.txtSecondary
                    text: tab.modelData
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }
}
