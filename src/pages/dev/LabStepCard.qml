import QtQuick
import App.Core
import App.Theme

// The card one lab step sits on: the card surface, radius 20, a soft three-layer shadow, 32 px
// inside left and right and 40 px top and bottom. Its children stack as a column of its width.
Item {
    id: card
    default property alias content: column.data
    property alias spacing: column.spacing
    implicitHeight: column.implicitHeight + 80

    ElegantShadow {
        target: surface
        radius: 20
        shadows: AppTheme.isDark ? [] : [
            { color: Qt.rgba(0xD9 / 255, 0x75 / 255, 0x48 / 255, 0.02), dx: 0, dy: 0, blur: 1, spread: 0 },
            { color: Qt.rgba(0, 0, 0, 0.03), dx: 0, dy: 4, blur: 12, spread: 0 },
            { color: Qt.rgba(0, 0, 0, 0.02), dx: 0, dy: 8, blur: 24, spread: 0 }
        ]
    }
    Rectangle {
        id: surface
        anchors.fill: parent
        radius: 20
        color: AppTheme.bgCard
        border.width: AppTheme.isDark ? AppTheme.hairline : 0
        border.color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.18)
    }
    Column {
        id: column
        x: 32
        y: 40
        width: card.width - 64
    }
}
