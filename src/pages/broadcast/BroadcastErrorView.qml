import QtQuick
import App.Theme

// A broadcast page's error: the icon in red at half strength, the text, and "Try Again".
Item {
    id: errorView
    property string message: ""
    signal retry()
    Column {
        objectName: "broadcastError"
        anchors.centerIn: parent
        spacing: 12
        SvgIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40; height: 40
            source: "assets/icons/ui_warning.svg"
            color: AppTheme.withAlpha("#E53E3E", 0.5)
        }
        AppText {
            objectName: "broadcastErrorText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: errorView.message !== "" ? errorView.message : "Something went wrong"
            color: AppTheme.txtPrimary
        }
        TextActionButton {
            objectName: "tryAgain"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Try Again"
            textColor: AppTheme.accent
            onClicked: errorView.retry()
        }
    }
}
