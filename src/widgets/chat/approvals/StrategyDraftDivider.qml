import QtQuick
import App.Core
import App.Theme

// A hairline between the sections of a strategy draft, 32 px of space above and below.
Item {
    property real lineWidth: 1
    property real lineOpacity: 0.10
    width: parent ? parent.width : 300
    height: 64 + lineWidth
    Rectangle { y: 32; width: parent.width; height: parent.lineWidth; color: AppTheme.withAlpha(AppTheme.txtTertiary, parent.lineOpacity) }
}
