import QtQuick
import App.Core
import App.Theme

// The blocking loading dialog: the accent spinner beside the message (at most 320 px wide).
// `closeRequested` closes it; when that comes before the dialog was first drawn, it still opens
// and closes itself right after its first frame.
ElegantDialogFrame {
    id: dialog
    property string message
    property bool closeRequested: false
    maxWidth: 320
    onOpened: if (closeRequested) Qt.callLater(dialog.close) // qmllint disable type
    onCloseRequestedChanged: if (closeRequested && opened) close()
    Item {
        width: parent.width
        height: Math.max(22, messageText.implicitHeight)
        CircularLoader { anchors.verticalCenter: parent.verticalCenter }
        AppText {
            id: messageText
            objectName: "dialogBody"
            x: 22 + 16
            width: parent.width - x
            anchors.verticalCenter: parent.verticalCenter
            text: dialog.message
            textStyle: "bodyMedium"
            color: AppTheme.txtPrimary
            wrapMode: Text.Wrap
            maximumLineCount: 8
        }
    }
}
