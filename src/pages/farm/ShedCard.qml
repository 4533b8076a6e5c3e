import QtQuick
import App.Core
import App.Theme

// The farm page's plain card: its warm paper fill in the light theme and the card surface in the
// dark one (under the theme's text colours the paper fill would be near-white on near-white), a
// 1 px border (black at 40 % unless given), radius 6, 12 px padding.
Rectangle {
    id: card
    objectName: "shedCard"
    default property alias content: inner.data
    property alias spacing: inner.spacing
    property color borderColor: Qt.rgba(0, 0, 0, 0.4)
    readonly property color lightFill: "#FAF8F4"
    color: AppTheme.isDark ? AppTheme.bgCard : lightFill
    radius: 6
    border.width: 1
    border.color: borderColor
    implicitHeight: inner.implicitHeight + 24
    Column {
        id: inner
        x: 12
        y: 12
        width: card.width - 24
    }
}
