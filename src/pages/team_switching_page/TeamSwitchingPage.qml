import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// "/switching": performs the switch under its time limit; on failure offers a retry or staying.
Rectangle {
    id: page
    property var route: ({})
    color: AppTheme.bg
    // Once the switch failed, Escape is the page's way back: it stays, as "Stay on ..." does.
    // While the switch runs there is nowhere to go back to yet.
    focus: true
    Keys.onEscapePressed: function(event) {
        if (!vm.failed) return
        event.accepted = true
        vm.stay()
    }

    TeamSwitchingViewModel {
        id: vm
        objectName: "switchingViewModel"
        target: page.route && page.route.inputs && page.route.inputs.target !== undefined ? page.route.inputs.target : "account"
        membership: page.route && page.route.inputs ? page.route.inputs.membership : undefined
    }
    Component.onCompleted: vm.start()

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 16
        visible: !vm.failed
        SpinnerIndicator { width: 32; height: 32; visible: !vm.failed; anchors.horizontalCenter: parent.horizontalCenter }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: vm.workingText
            color: AppTheme.txtSecondary
            font.pixelSize: 15
        }
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 16
        visible: vm.failed
        SvgIcon {
            width: 40
            height: 40
            source: "assets/icons/ui_warning.svg"
            color: AppTheme.txtSecondary
            opacity: 0.7
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: vm.errorText
            color: AppTheme.txtPrimary
            font.pixelSize: 15
        }
        PrimaryButton {
            objectName: "retryButton"
            text: "Try again"
            anchors.horizontalCenter: parent.horizontalCenter
            onClicked: vm.retry()
        }
        TextActionButton {
            objectName: "stayButton"
            text: vm.stayLabel
            anchors.horizontalCenter: parent.horizontalCenter
            onClicked: vm.stay()
        }
    }
}
