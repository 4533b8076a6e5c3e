import QtQuick
import App.Core
import App.Theme

// A box decorated like cleanCardDecorationThemed: bgCard, the theme's hairline, radius 16, themed shadow.
Item {
    id: box
    property real padding: 0
    property color backgroundColor: AppTheme.bgCard
    property color borderColor: AppTheme.bdrHairline
    property real borderRadius: 16
    default property alias content: inner.data
    implicitWidth: inner.childrenRect.width + 2 * padding
    implicitHeight: inner.implicitHeight + 2 * padding

    ElegantShadow { target: surface; radius: box.borderRadius; shadows: AppTheme.shadowThemed }
    Rectangle {
        id: surface
        anchors.fill: parent
        radius: box.borderRadius
        color: box.backgroundColor
        border.width: AppTheme.hairline
        border.color: box.borderColor
    }
    Column {
        id: inner
        x: box.padding
        y: box.padding
        width: box.width - 2 * box.padding
    }
}
