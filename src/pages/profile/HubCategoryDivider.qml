import QtQuick
import App.Core
import App.Theme

// A category divider of the hub: a one-pixel line over a bold, widely spaced label, in the accent
// colour (the line at 18 %), or muted in the secondary text colour at 55 %.
Column {
    id: divider
    property string label
    property bool muted: false
    readonly property color tone: muted ? Qt.rgba(AppTheme.txtSecondary.r, AppTheme.txtSecondary.g, AppTheme.txtSecondary.b, 0.55) : "#D97548"
    spacing: 8
    topPadding: 8
    Rectangle { width: divider.width; height: 1; color: divider.muted ? divider.tone : Qt.rgba(0xD9 / 255, 0x75 / 255, 0x48 / 255, 0.18) }
    AppText { text: divider.label; textFormat: Text.PlainText; weight: 700; font.letterSpacing: 2; textStyle: "labelSmall"; color: divider.tone }
}
