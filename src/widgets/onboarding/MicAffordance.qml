import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// The dictation button of the onboarding's free-text boxes: the adapted indigo accent while
// recording or busy (connecting, stopping, transcribing), muted otherwise; a spinner while busy,
// a close glyph while recording, a microphone otherwise.
AbstractButton {
    id: mic
    objectName: "micAffordance"
    // The dictation's state: "idle", "connecting", "recording", "stopping", "transcribing", "error".
    property string dictationState: "idle"
    readonly property bool recording: dictationState === "recording"
    readonly property bool working: dictationState === "connecting" || dictationState === "stopping" || dictationState === "transcribing"
    readonly property color tint: recording || working ? AppTheme.accentAdaptedFor(AppTheme.isDark, "#3D4A94") : AppTheme.txtTertiary
    implicitWidth: 40
    implicitHeight: 40
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: recording ? "Stop dictation" : "Dictate"
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()
    background: Rectangle {
        radius: 20
        color: mic.hovered ? AppTheme.bgSecondary : "transparent"
        FocusRing { control: mic; ringRadius: 20 }
    }
    contentItem: Item {
        SpinnerIndicator { anchors.centerIn: parent; width: 18; height: 18; visible: mic.working; color: mic.tint }
        SvgIcon {
            anchors.centerIn: parent
            visible: !mic.working
            width: 20; height: 20
            source: mic.recording ? "assets/icons/ui_close.svg" : "assets/icons/ui_mic.svg"
            color: mic.tint
        }
    }
}
