import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// Records a voice note. Idle: one "Record voice note" button. Recording: a strip with a pulsing
// red dot, the elapsed time, Stop and Cancel. The owner receives the finished file through
// `recorded` (or `cancelled`) and decides what to do with it.
Column {
    id: root
    property alias maxDurationMs: recorder.maxDurationMs
    readonly property alias model: recorder
    signal recorded(string path, real durationMs)
    signal cancelled()
    spacing: 6

    VoiceRecorderButtonModel {
        id: recorder
        onRecorded: (path, durationMs) => root.recorded(path, durationMs)
        onCancelled: root.cancelled()
    }

    PrimaryButton {
        objectName: "recordButton"
        visible: !recorder.recording
        text: "Record voice note"
        iconSource: "assets/icons/ui_mic.svg"
        enabled: !recorder.busy
        onClicked: recorder.start()
    }

    Rectangle {
        objectName: "recordingStrip"
        visible: recorder.recording
        radius: 12
        color: AppTheme.bgCard
        border.width: 1
        border.color: AppTheme.bdrLight
        width: strip.implicitWidth + 24
        height: strip.implicitHeight + 16

        Row {
            id: strip
            anchors.centerIn: parent
            spacing: 12

            Rectangle {
                objectName: "pulsingDot"
                anchors.verticalCenter: parent.verticalCenter
                width: 10; height: 10; radius: 5
                color: "#E53935"
                SequentialAnimation on opacity {
                    running: recorder.recording
                    loops: Animation.Infinite
                    NumberAnimation { from: 0.45; to: 1.0; duration: 900; easing.type: Easing.InOutQuad }
                    NumberAnimation { from: 1.0; to: 0.45; duration: 900; easing.type: Easing.InOutQuad }
                }
            }
            AppText {
                objectName: "elapsedText"
                anchors.verticalCenter: parent.verticalCenter
                text: recorder.elapsedText
                font.family: "JetBrains Mono"
                color: AppTheme.txtPrimary
            }
            PrimaryButton {
                objectName: "stopButton"
                anchors.verticalCenter: parent.verticalCenter
                buttonHeight: 36
                text: "Stop"
                iconSource: "assets/icons/ui_stop.svg"
                enabled: !recorder.busy
                onClicked: recorder.stop()
            }
            TextActionButton {
                objectName: "cancelButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Cancel"
                enabled: !recorder.busy
                onClicked: recorder.cancel()
            }
        }
    }

    AppText {
        objectName: "recorderError"
        visible: recorder.errorText.length > 0
        width: Math.max(200, root.width)
        wrapMode: Text.Wrap
        text: recorder.errorText
        textStyle: "bodySmall"
        color: AppTheme.errorText
    }
}
