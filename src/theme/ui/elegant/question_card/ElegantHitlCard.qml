import QtQuick
import App.Core
import App.Theme

// The accent-bordered frame of question and approval cards.
Item {
    id: card
    property real padding: 16
    default property alias content: inner.data
    implicitWidth: 420
    implicitHeight: inner.implicitHeight + 2 * padding
    ElegantShadow {
        target: surface
        radius: 6
        shadows: [{ color: AppTheme.withAlpha(AppTheme.accent, 0.10), dx: 0, dy: 2, blur: 18, spread: 0 }, { color: Qt.rgba(0, 0, 0, 0.04), dx: 0, dy: 1, blur: 6, spread: 0 }]
    }
    Rectangle {
        id: surface
        anchors.fill: parent
        radius: 6
        color: AppTheme.bgCard
        border.width: 1
        border.color: AppTheme.withAlpha(AppTheme.accent, 0.4)
    }
    Column {
        id: inner
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
    }
}
