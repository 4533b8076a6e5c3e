import QtQuick
import App.Theme

// A turn's error beside the input: the transcript stays as it was and the text stays in the
// input, so the note only says what went wrong, and offers to ask again when an answer broke off.
Rectangle {
    id: note
    objectName: "turnError"
    property var chat: null  // the ChatService
    readonly property bool shown: chat !== null && chat.error.length > 0 && !chat.loadFailed

    visible: shown
    implicitHeight: shown ? Math.max(36, row.implicitHeight + 12) : 0
    radius: 10
    color: AppTheme.withAlpha(AppTheme.error, AppTheme.isDark ? 0.16 : 0.08)
    border.color: AppTheme.withAlpha(AppTheme.error, 0.35)

    Row {
        id: row
        x: 12
        width: parent.width - 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 16; height: 16
            source: "assets/icons/ui_info.svg"
            color: AppTheme.errorText
        }
        AppText {
            objectName: "turnErrorText"
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - 24 - (retry.visible ? retry.width + 8 : 0)
            text: note.chat ? note.chat.error : ""
            size: 13
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            color: AppTheme.txtPrimary
        }
        TextActionButton {
            id: retry
            objectName: "turnRetryButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: note.chat !== null && note.chat.canRetryTurn
            text: "Retry"
            textColor: AppTheme.primaryText
            onClicked: note.chat.retryLast()
        }
    }
}
