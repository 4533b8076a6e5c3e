import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Speech

// "/speech": a spoken conversation with the assistant. The ring and the status and instruction
// lines follow the conversation; a tap anywhere starts it, or interrupts the answer; the mute
// button stops sending the microphone; the field at the foot types a turn instead. Leaving, by
// the close button, Escape or back, always ends the conversation first. A page opened with an
// "initialText" (a prompt another page wrote) shows it in the field, ready to send or edit; the
// conversation still starts only when the user says so.
FocusScope {
    id: page
    objectName: "speechPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    readonly property alias model: vm
    focus: true

    SpeechPageModel {
        id: vm
        onCloseRequested: {
            if (AppScope.router && AppScope.router.canPop)
                AppScope.router.pop()
            else if (AppScope.router)
                AppScope.router.go(AppScope.router.homePath())
        }
    }
    Component.onCompleted: {
        const text = page.inputs.initialText || ""
        if (text !== "")
            inputArea.field.text = text
        vm.initialize()
    }
    Keys.onEscapePressed: vm.cancel()
    Keys.onBackPressed: vm.cancel()

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Item {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: inputArea.top }

        Column {
            anchors.centerIn: parent
            spacing: 12
            visible: !vm.initialized
            SpinnerIndicator { width: 28; height: 28; color: AppTheme.accent; anchors.horizontalCenter: parent.horizontalCenter }
            AppText { text: "Starting..."; color: AppTheme.txtSecondary; anchors.horizontalCenter: parent.horizontalCenter }
        }

        MouseArea {
            id: tapArea
            objectName: "speechTapArea"
            anchors.fill: parent
            visible: vm.initialized
            onClicked: vm.tap()

            ElegantWaveform {
                id: ring
                objectName: "speechRing"
                anchors.fill: parent
                isActive: vm.ringActive
            }
            SvgIcon {
                objectName: "speechMonogram"
                anchors.centerIn: parent
                width: 120
                height: 120
                source: ShellViewState.monogramAsset
                color: "#6A3D94"
                scale: ring.pulseScale
            }
            AppText {
                objectName: "speechStatus"
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 72 }
                text: vm.statusText
                textStyle: "headlineSmall"
                weight: Font.DemiBold
                color: vm.statusSecondary ? AppTheme.txtSecondary : vm.statusColor
            }
            Column {
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 28 }
                spacing: 16
                AppText {
                    objectName: "speechInstruction"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, page.width - 48)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: vm.instructionText
                    color: AppTheme.txtSecondary
                }
                AbstractButton {
                    id: muteButton
                    objectName: "muteButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: vm.showMute
                    width: 56
                    height: 56
                    activeFocusOnTab: true
                    hoverEnabled: true
                    Accessible.name: vm.isMuted ? "Unmute microphone" : "Mute microphone"
                    onClicked: vm.toggleMute()
                    background: Rectangle {
                        radius: 28
                        color: AppTheme.bgCard
                        border.width: 1
                        border.color: vm.isMuted ? "#FFCA28" : "#42A5F5"
                        FocusRing { control: muteButton; ringRadius: 28 }
                    }
                    contentItem: Item {
                        SvgIcon {
                            anchors.centerIn: parent
                            width: 24; height: 24
                            source: "assets/icons/ui_mic.svg"
                            color: vm.isMuted ? "#FFCA28" : "#42A5F5"
                        }
                        // The muted glyph: the microphone struck through.
                        Rectangle {
                            visible: vm.isMuted
                            anchors.centerIn: parent
                            width: 30; height: 2.5; radius: 1.25
                            rotation: -45
                            color: "#FFCA28"
                        }
                    }
                }
            }
        }

        AbstractButton {
            id: closeButton
            objectName: "closeButton"
            anchors { top: parent.top; right: parent.right; margins: 16 }
            width: 44
            height: 44
            activeFocusOnTab: true
            hoverEnabled: true
            Accessible.name: "Close"
            onClicked: vm.cancel()
            background: Rectangle {
                radius: 22
                color: closeButton.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.1) : AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05)
                FocusRing { control: closeButton; ringRadius: 22 }
            }
            contentItem: Item {
                SvgIcon { anchors.centerIn: parent; width: 20; height: 20; source: "assets/icons/ui_close.svg"; color: AppTheme.txtPrimary }
            }
        }
    }

    InteractionInputArea {
        id: inputArea
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        isProcessing: vm.isProcessing
        onVoice: vm.speakFromInput()
        onSendRequested: (text, attachments) => vm.sendText(text)
    }
}
