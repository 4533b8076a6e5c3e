import QtQuick
import App.Core
import App.Theme

// The request in flight on a form step: a spinner and a status line under it.
Column {
    id: block
    property string status
    objectName: "wizardBusyBlock"
    width: parent ? parent.width : 300
    spacing: 8
    topPadding: 8
    SpinnerIndicator { anchors.horizontalCenter: parent.horizontalCenter; width: 28; height: 28; color: AppTheme.accent }
    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: block.status; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
}
