import QtQuick
import App.Core
import App.Theme

// The icon box and the title (and, on the compact body, the subtitle) of a tile.
Item {
    id: row
    property var tileData: ({})
    property color accent: AppTheme.accent
    property bool showSubtitle: true
    property real reserve: 40
    Rectangle {
        id: box
        width: 40; height: 40; radius: 10
        anchors.verticalCenter: parent.verticalCenter
        color: AppTheme.accentBgTintFor(AppTheme.isDark, row.accent)
        SvgIcon {
            anchors.centerIn: parent
            width: 24; height: 24
            visible: (row.tileData.iconAsset || "") !== ""
            source: row.tileData.iconAsset || ""
            color: AppTheme.accentTextFor(AppTheme.isDark, row.accent)
        }
        Text {
            anchors.centerIn: parent
            visible: (row.tileData.iconAsset || "") === ""
            textFormat: Text.PlainText
            text: IconGlyphs.glyph(row.tileData.icon || 0)
            font.family: IconGlyphs.family
            font.pixelSize: 24
            color: AppTheme.accentTextFor(AppTheme.isDark, row.accent)
        }
    }
    Column {
        x: box.width + 12
        width: parent.width - x - row.reserve
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        AppText { objectName: "tileTitle"; width: parent.width; text: row.tileData.title || ""; size: 16; weight: 600; color: AppTheme.txtPrimary }
        AppText {
            width: parent.width
            visible: row.showSubtitle && row.tileData.subtitle !== undefined && row.tileData.subtitle !== null
            text: row.tileData.subtitle || ""
            size: 14; weight: 500; color: AppTheme.txtSecondary
        }
    }
}
