import QtQuick
import App.Core
import App.Theme

// A step page's failed start: its heading, the error's text (at most three lines) and "Retry".
Item {
    id: view
    property string title
    property string message
    signal retry()
    objectName: "initErrorView"
    Column {
        anchors.centerIn: parent
        width: Math.min(480, view.width - 48)
        spacing: 12
        AppText {
            objectName: "initErrorTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: view.title
            textStyle: "titleMedium"
            wrapMode: Text.WordWrap
            color: AppTheme.txtPrimary
        }
        AppText {
            objectName: "initErrorText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: view.message
            textStyle: "bodyMedium"
            wrapMode: Text.WordWrap
            maximumLineCount: 3
            elide: Text.ElideRight
            color: AppTheme.txtSecondary
        }
        PrimaryButton {
            objectName: "initErrorRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Retry"
            onClicked: view.retry()
        }
    }
}
