import QtQuick
import App.Core
import App.Theme

// One document of the document picker: kind glyph, file name, summary, age.
Item {
    id: row
    property string fileName
    property string summary
    property date createdAt: UiLogic.now()
    property string kind   // "markdown", "csv", "xlsx" or empty
    property bool hovered: mouse.containsMouse
    signal tapped()
    implicitWidth: 320
    implicitHeight: Math.max(textColumn.implicitHeight, ageText.implicitHeight) + 16

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: row.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"
        Behavior on color { ColorAnimation { duration: 80 } }
    }
    SvgIcon {
        objectName: "kindGlyph"
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 14; height: 14
        source: row.kind === "csv" ? "assets/icons/ui_csv.svg" : row.kind === "xlsx" ? "assets/icons/ui_xlsx.svg" : "assets/icons/ui_document.svg"
        color: AppTheme.txtSecondary
    }
    Column {
        id: textColumn
        x: 10 + 14 + 10
        anchors.verticalCenter: parent.verticalCenter
        width: ageText.x - 8 - x
        AppText { objectName: "fileName"; width: parent.width; text: row.fileName; textStyle: "bodySmall"; weight: 500; color: AppTheme.txtPrimary }
        Item { width: 1; height: 2; visible: summaryText.visible }
        AppText { id: summaryText; objectName: "summary"; visible: row.summary.length > 0; width: parent.width; text: row.summary; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
    }
    AppText {
        id: ageText
        x: row.width - 10 - width
        anchors.verticalCenter: parent.verticalCenter
        text: UiLogic.formattedCreatedAt(row.createdAt)
        textStyle: "labelSmall"
        color: AppTheme.txtTertiary
    }
    MouseArea { id: mouse; anchors.fill: parent; hoverEnabled: true; cursorShape: Qt.PointingHandCursor; onClicked: row.tapped() }
}
