import QtQuick
import App.Core
import App.Theme

// The connect card of an interview's OAuth question: connects the provider through the
// connections register and offers "I've connected …" once that succeeded. A provider it does not
// know shows only its message (the interview card then offers the text field).
Column {
    id: connect
    objectName: "qaConnectCard"
    required property OnboardingQACardModel cardModel
    spacing: 8

    Rectangle {
        objectName: "qaUnsupported"
        visible: !connect.cardModel.providerSupported
        width: parent.width
        height: unsupported.implicitHeight + 24
        radius: 8
        color: AppTheme.withAlpha(AppTheme.error, 0.08)
        AppText {
            id: unsupported
            x: 12; y: 12
            width: parent.width - 24
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: "Unsupported provider: " + connect.cardModel.provider
            color: AppTheme.errorText
        }
    }
    Rectangle {
        visible: connect.cardModel.providerSupported
        width: parent.width
        height: Math.max(76, lines.implicitHeight + 24) + (narrow ? tileButtons.implicitHeight + 12 : 0)
        readonly property bool narrow: width < 420
        radius: 12
        color: AppTheme.bgSecondary
        border.width: 1
        border.color: AppTheme.bdrLight
        Rectangle {
            id: tile
            x: 16; y: 16
            width: 44; height: 44; radius: 10
            color: connect.cardModel.providerColor
            SvgIcon { anchors.centerIn: parent; width: 22; height: 22; source: AppTheme.providerIconAsset(connect.cardModel.providerIcon); color: "white" }
        }
        Column {
            id: lines
            anchors.left: tile.right
            anchors.leftMargin: 12
            anchors.right: parent.narrow ? parent.right : tileButtons.left
            anchors.rightMargin: parent.narrow ? 16 : 12
            y: 14
            spacing: 2
            AppText { width: parent.width; wrapMode: Text.Wrap; text: "Connect with " + connect.cardModel.providerLabel; weight: 600; color: AppTheme.txtPrimary }
            AppText {
                objectName: "qaConnectHint"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: connect.cardModel.connectHint
                textStyle: "bodySmall"
                color: AppTheme.txtTertiary
            }
        }
        Row {
            id: tileButtons
            anchors.right: parent.right
            anchors.rightMargin: 16
            y: parent.narrow ? parent.height - height - 12 : (parent.height - height) / 2
            spacing: 8
            // While the browser is out, the owner may give up on it (closed it, answers later).
            CleanButton {
                objectName: "qaCancelConnect"
                visible: connect.cardModel.connecting
                variant: "outline"
                text: "Cancel"
                onClicked: connect.cardModel.cancelConnecting()
            }
            PrimaryButton {
                id: launchButton
                objectName: "qaConnect"
                text: connect.cardModel.connecting ? "Connecting\u2026" : (connect.cardModel.launched ? "Open again" : "Connect")
                enabled: !connect.cardModel.connecting && !connect.cardModel.submitting
                onClicked: connect.cardModel.connectProvider()
            }
        }
    }
    AppText {
        objectName: "qaConnectError"
        visible: connect.cardModel.connectError.length > 0
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: connect.cardModel.connectError
        textStyle: "bodySmall"
        color: AppTheme.errorText
    }
    Item {
        visible: connect.cardModel.providerSupported && connect.cardModel.launched
        width: parent.width
        height: confirmButton.implicitHeight
        PrimaryButton {
            id: confirmButton
            objectName: "qaConfirmConnected"
            anchors.right: parent.right
            text: connect.cardModel.submitting ? "" : "I've connected " + connect.cardModel.providerLabel
            enabled: !connect.cardModel.submitting
            onClicked: connect.cardModel.confirmConnected()
            SpinnerIndicator {
                visible: connect.cardModel.submitting
                anchors.centerIn: parent
                width: 18
                height: 18
                strokeWidth: 2
                color: Qt.rgba(1, 1, 1, 0.85)
            }
        }
    }
}
