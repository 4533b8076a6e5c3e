import QtQuick
import App.Core
import App.Theme

// The spinner row at the end of an infinite list while the next page loads.
Item {
    implicitHeight: 32 + 32
    implicitWidth: 64
    SpinnerIndicator {
        anchors.centerIn: parent
        width: 32; height: 32
        strokeWidth: 3
        color: AppTheme.primaryText
        trackColor: Qt.rgba(0xE0 / 255, 0xE0 / 255, 0xE0 / 255, 0.1)
    }
}
