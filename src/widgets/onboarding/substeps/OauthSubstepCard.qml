import QtQuick
import App.Core
import App.Theme
import App.Views.Settings

// "oauth": connects an outside platform through the connections register; "I've connected …"
// appears once the connection succeeded.
SubstepCardFrame {
    id: card
    objectName: "oauthSubstepCard"
    required property var descriptor
    signal commit(var result)
    OauthSubstepCardModel { id: cardModel; descriptor: card.descriptor; onCommitted: (result) => card.commit(result) }
    heading: cardModel.supported ? cardModel.question : ""
    rationale: cardModel.supported ? cardModel.rationale : ""
    configError: cardModel.configError

    Rectangle {
        objectName: "oauthUnsupported"
        visible: !cardModel.supported
        width: parent.width
        height: unsupported.implicitHeight + 24
        radius: 10
        color: AppTheme.withAlpha(AppTheme.error, 0.08)
        AppText {
            id: unsupported
            x: 12; y: 12
            width: parent.width - 24
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: "Unsupported provider: " + cardModel.provider
            color: AppTheme.errorText
        }
    }
    Rectangle {
        visible: cardModel.supported
        width: parent.width
        height: Math.max(76, tileLines.implicitHeight + 24)
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: AppTheme.bdrLight
        Rectangle {
            id: badge
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 44; height: 44; radius: 10
            color: cardModel.brandColor
            SvgIcon { anchors.centerIn: parent; width: 22; height: 22; source: cardModel.iconAsset; color: "white" }
        }
        Column {
            id: tileLines
            anchors.left: badge.right
            anchors.leftMargin: 12
            anchors.right: tileButtons.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            AppText { width: parent.width; wrapMode: Text.Wrap; text: "Connect with " + cardModel.label; weight: 600; color: AppTheme.txtPrimary }
            AppText {
                objectName: "oauthHint"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: cardModel.hint
                textStyle: "bodySmall"
                color: AppTheme.txtTertiary
            }
        }
        Row {
            id: tileButtons
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            // While the browser is out, the owner may give up on it (closed it, answers later).
            CleanButton {
                id: cancelButton
                objectName: "oauth-cancel-button"
                visible: cardModel.connecting
                variant: "outline"
                text: "Cancel"
                onClicked: cardModel.cancelConnecting()
            }
            PrimaryButton {
                id: launchButton
                objectName: "oauth-launch-button"
                text: cardModel.connecting ? "Connecting\u2026" : (cardModel.launched ? "Open again" : "Connect")
                enabled: !cardModel.connecting
                onClicked: {
                    keys.handOn(cancelButton.objectName)
                    cardModel.launch()
                }
            }
        }
    }
    // The keys stay on the tile's one button that can be pressed: Connect turns off while the
    // browser is out, so they go on to Cancel; Cancel hides itself once the attempt ends (by
    // Cancel or by its answer), so they go back to Connect. On their way to Cancel still, they keep
    // the way they came onto Connect; from Cancel, the way they came onto it.
    KeysHandOn { id: keys; scope: card }
    Connections {
        target: cardModel
        function onChanged() {
            if (!cardModel.connecting && (keys.waiting || cancelButton.activeFocus))
                keys.handOn(launchButton.objectName, keys.waiting)
            if (keys.waiting)
                keys.recheck()
        }
    }
    AppText {
        objectName: "oauthError"
        visible: cardModel.errorText.length > 0
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: cardModel.errorText
        textStyle: "bodySmall"
        color: AppTheme.errorText
    }
    actions: PrimaryButton {
        objectName: "oauth-confirm-button"
        visible: cardModel.supported && cardModel.connected
        text: "I've connected " + cardModel.label
        enabled: !cardModel.handedBack
        onClicked: cardModel.confirm()
    }
}
