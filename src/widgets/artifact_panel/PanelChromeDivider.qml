import QtQuick
import App.Theme

// A vertical hairline between groups of the panel's buttons.
Item {
    implicitWidth: 16.5
    implicitHeight: 20
    Rectangle { x: 8; width: 0.5; height: 20; anchors.verticalCenter: parent.verticalCenter; color: AppTheme.bdrNeutral }
}
