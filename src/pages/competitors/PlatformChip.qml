import QtQuick
import App.Core
import App.Theme

// One tracked account: the platform's glyph and "@handle" in its accent. A handle wider than
// `maxWidth` (when not negative) ends in an ellipsis, so the chip stays inside its card.
Rectangle {
    id: chip
    property string platform: ""
    property string handle: ""
    property color accent: "#0078D4"
    property real maxWidth: -1
    readonly property real fullWidth: glyph.width + chipRow.spacing + handleText.implicitWidth + 12
    width: maxWidth < 0 ? fullWidth : Math.min(fullWidth, maxWidth)
    height: 24
    radius: 4
    color: Qt.rgba(accent.r, accent.g, accent.b, 0.1)
    Row {
        id: chipRow
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        SvgIcon {
            id: glyph
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            source: AppTheme.providerIconAsset(chip.platform, "assets/icons/ui_group.svg")
            color: AppTheme.accentTextFor(AppTheme.isDark, chip.accent)
        }
        AppText {
            id: handleText
            objectName: "chipHandle"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, chip.width - 12 - glyph.width - chipRow.spacing)
            elide: Text.ElideRight
            text: chip.handle
            textFormat: Text.PlainText
            textStyle: "labelSmall"
            weight: 600
            // TikTok's near-black accent would vanish on a dark card: lifted in the dark theme.
            color: AppTheme.accentTextFor(AppTheme.isDark, chip.accent)
        }
    }
}
