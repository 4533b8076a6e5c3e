import QtQuick
import App.Theme

// A small label in its colour on the same colour at 10 %.
Rectangle {
    id: badge
    function tintOf(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }
    property string label
    property color tint
    property int textSize: 12
    width: badgeText.implicitWidth + 12
    height: badgeText.implicitHeight + 4
    radius: 6
    color: badge.tintOf(tint, 0.10)
    Text { textFormat: Text.PlainText; id: badgeText; anchors.centerIn: parent; text: parent.label; color: AppTheme.accentTextFor(AppTheme.isDark, parent.tint); font.pixelSize: parent.textSize; font.weight: Font.DemiBold }
}
