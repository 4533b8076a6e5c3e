import QtQuick
import App.Core
import App.Theme

// One tracked account: the platform's glyph and "@handle" in its accent.
Rectangle {
    id: chip
    property string platform: ""
    property string handle: ""
    property color accent: "#0078D4"
    width: chipRow.implicitWidth + 12
    height: 24
    radius: 4
    color: Qt.rgba(accent.r, accent.g, accent.b, 0.1)
    Row {
        id: chipRow
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            source: AppTheme.providerIconAsset(chip.platform, "assets/icons/ui_group.svg")
            color: AppTheme.accentTextFor(AppTheme.isDark, chip.accent)
        }
        AppText {
            objectName: "chipHandle"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.handle
            textFormat: Text.PlainText
            textStyle: "labelSmall"
            weight: 600
            // TikTok's near-black accent would vanish on a dark card: lifted in the dark theme.
            color: AppTheme.accentTextFor(AppTheme.isDark, chip.accent)
        }
    }
}
