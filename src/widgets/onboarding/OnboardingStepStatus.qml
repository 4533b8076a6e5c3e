import QtQuick
import App.Theme

// A step's situation inside its card: running (a spinner), completed, failed (with Retry and, for
// a skippable step, Skip) or skipped.
Column {
    id: panel
    objectName: "stepStatus_" + type
    // "processing", "completed", "failed" or "skipped".
    property string type: "processing"
    property string message
    property bool canRetry: false
    property bool canSkip: false
    property bool busy: false
    signal retry()
    signal skip()
    readonly property color textTone: type === "processing" ? AppTheme.infoClr
                                      : type === "completed" ? AppTheme.successClr
                                      : type === "failed" ? AppTheme.markedErrorText : AppTheme.txtSecondary
    spacing: 16

    Rectangle {
        width: parent.width
        height: Math.max(24, messageText.implicitHeight) + 32
        radius: 8
        border.width: AppTheme.hairline
        color: panel.type === "processing" ? "#0A4A7FBF"
               : panel.type === "completed" ? "#0A2D8B3D"
               : panel.type === "failed" ? "#0AE53E3E" : AppTheme.bgSecondary
        border.color: panel.type === "processing" ? "#1F4A7FBF"
                      : panel.type === "completed" ? "#1F2D8B3D"
                      : panel.type === "failed" ? "#1FE53E3E" : AppTheme.bdrNeutral
        Item {
            id: icon
            x: 16
            y: 16
            width: 24; height: 24
            SpinnerIndicator {
                visible: panel.type === "processing"
                anchors.fill: parent
                strokeWidth: 2.5
                color: Qt.rgba(0x3D / 255, 0x4A / 255, 0x94 / 255, 0.8)
            }
            Rectangle {
                visible: panel.type !== "processing"
                anchors.fill: parent
                radius: 12
                color: panel.type === "completed" ? AppTheme.successClr : panel.type === "failed" ? "#E53E3E" : AppTheme.txtTertiary
                SvgIcon {
                    anchors.centerIn: parent
                    width: 16; height: 16
                    source: panel.type === "completed" ? "assets/icons/ui_check.svg"
                            : panel.type === "failed" ? "assets/icons/ui_close.svg" : "assets/icons/ui_chevron_right.svg"
                    color: "white"
                }
            }
        }
        AppText {
            id: messageText
            objectName: "stepStatusMessage"
            anchors.left: icon.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 16
            y: 16 + Math.max(0, (24 - Math.min(implicitHeight, 24)) / 2)
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: panel.message
            size: 16
            color: panel.textTone
        }
    }
    Row {
        objectName: "stepStatusActions"
        visible: panel.type === "failed" && (panel.canRetry || panel.canSkip)
        width: parent.width
        spacing: 12
        readonly property int count: (panel.canRetry ? 1 : 0) + (panel.canSkip ? 1 : 0)
        PrimaryButton {
            objectName: "stepRetry"
            visible: panel.canRetry
            width: parent.count > 1 ? (parent.width - 12) / 2 : parent.width
            iconSource: "assets/icons/ui_refresh.svg"
            text: "Retry"
            enabled: !panel.busy
            onClicked: panel.retry()
        }
        CleanButton {
            objectName: "stepSkip"
            visible: panel.canSkip
            height: 44
            width: parent.count > 1 ? (parent.width - 12) / 2 : parent.width
            variant: "secondary"
            iconSource: "assets/icons/ui_chevron_right.svg"
            text: "Skip"
            enabled: !panel.busy
            onClicked: panel.skip()
        }
    }
}
