import QtQuick
import App.Core
import App.Theme

// A circular progress indicator in the brand's secondary colour, centred in its parent.
Item {
    id: root
    objectName: "loadingIndicator"
    property real size: 32
    implicitWidth: size
    implicitHeight: size
    anchors.centerIn: parent
    SpinnerIndicator {
        anchors.centerIn: parent
        width: root.size; height: root.size
        strokeWidth: 3
        color: AppTheme.secondary
        trackColor: AppTheme.withAlpha(AppTheme.secondary, 0.15)
    }
}
