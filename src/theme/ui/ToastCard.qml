import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One toast: a 4 px bar in the variant colour, the icon circle, the texts with the action
// buttons, and the close button. It slides and fades in when first drawn and out when leaving.
Item {
    id: toast
    objectName: "toast"
    property int itemId: 0
    property string titleText
    property string messageText
    property string variantName: "success"
    property color accentColor: "#0F7B0F"
    property var actions: []
    property string icon
    property bool isLeaving: false
    property bool wide: true
    property real columnWidth: 380

    readonly property real contentImplicitWidth: 4 + 12 + 28 + 12 + Math.max(titleLabel.implicitWidth, messageLabel.visible ? messageLabel.implicitWidth : 0, actionRow.visible ? actionRow.implicitWidth : 0) + 8 + 24 + 12
    width: wide ? Math.min(380, Math.max(280, contentImplicitWidth)) : columnWidth
    height: card.height

    property real progress: 0
    Component.onCompleted: {
        ToastQueue.markDrawn(itemId)
        progress = 1
    }
    Behavior on progress {
        NumberAnimation { duration: ToastQueue.animationMs; easing.type: Easing.OutCubic }
    }
    onIsLeavingChanged: if (isLeaving) progress = 0

    opacity: progress
    transform: Translate {
        x: toast.wide ? (1 - toast.progress) * toast.width * 0.4 : 0
        y: toast.wide ? 0 : (1 - toast.progress) * toast.height * 0.4
    }

    ElegantShadow { target: card; shadows: AppTheme.shadowThemedMd; radius: 6 }

    Rectangle {
        id: card
        width: parent.width
        height: Math.max(textColumn.implicitHeight + 24, 52)
        radius: 6
        color: AppTheme.bgCard
        border.width: AppTheme.hairline
        border.color: AppTheme.bdrHairline
        clip: true

        // Square on the right, following the card's corners on the left: a rounded bar wider
        // than the strip, cut to its 4 px (the card's clip is square and would not round it).
        Item {
            id: bar
            width: 4
            height: parent.height
            clip: true
            Rectangle { width: 4 + card.radius * 2; height: parent.height; radius: card.radius; color: toast.accentColor }
        }

        Rectangle {
            id: iconCircle
            x: 4 + 12
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            radius: 14
            color: AppTheme.withAlpha(toast.accentColor, 0.12)
            SvgIcon {
                anchors.centerIn: parent
                width: toast.icon.length > 0 ? 16 : 16
                height: width
                source: toast.icon.length > 0 ? toast.icon : "assets/icons/ui_" + (toast.variantName === "success" ? "check" : toast.variantName === "error" ? "close" : toast.variantName === "info" ? "info" : "warning") + ".svg"
                color: toast.accentColor
            }
        }

        Column {
            id: textColumn
            x: iconCircle.x + 28 + 12
            width: closeButton.x - 8 - x
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0
            AppText {
                id: titleLabel
                objectName: "toastTitle"
                width: parent.width
                text: toast.titleText
                textStyle: "labelMedium"
                weight: 600
                color: AppTheme.txtPrimary
                wrapMode: Text.Wrap
                maximumLineCount: 2
            }
            Item { width: 1; height: 2; visible: messageLabel.visible }
            AppText {
                id: messageLabel
                objectName: "toastMessage"
                width: parent.width
                visible: toast.messageText.length > 0
                text: toast.messageText
                textStyle: "labelSmall"
                color: AppTheme.txtSecondary
                wrapMode: Text.Wrap
                maximumLineCount: 3
            }
            Item { width: 1; height: 8; visible: actionRow.visible }
            Row {
                id: actionRow
                visible: toast.actions.length > 0
                spacing: 8
                Repeater {
                    model: toast.actions
                    delegate: AbstractButton {
                        id: actionButton
                        required property int index
                        required property string modelData
                        objectName: "toastAction"
                        focusPolicy: Qt.NoFocus
                        padding: 0
                        leftPadding: 8
                        rightPadding: 8
                        topPadding: 4
                        bottomPadding: 4
                        contentItem: AppText {
                            text: actionButton.modelData
                            textStyle: "labelSmall"
                            weight: 600
                            color: toast.accentColor
                        }
                        background: Rectangle {
                            radius: 4
                            color: actionButton.pressed ? AppTheme.withAlpha(toast.accentColor, 0.16)
                                 : actionButton.hovered ? AppTheme.withAlpha(toast.accentColor, 0.08) : "transparent"
                        }
                        onClicked: ToastQueue.pressAction(toast.itemId, index)
                    }
                }
            }
        }

        AbstractButton {
            id: closeButton
            objectName: "toastClose"
            width: 24
            height: 24
            x: parent.width - 12 - width
            anchors.verticalCenter: parent.verticalCenter
            focusPolicy: Qt.NoFocus
            hoverEnabled: true
            background: Rectangle {
                anchors.centerIn: parent
                width: 36
                height: 36
                radius: 18
                color: closeButton.pressed ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.1) : closeButton.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : "transparent"
            }
            contentItem: Item {
                SvgIcon {
                    anchors.centerIn: parent
                    width: 16
                    height: 16
                    source: "assets/icons/ui_close.svg"
                    color: AppTheme.txtSecondary
                }
            }
            onClicked: ToastQueue.dismiss(toast.itemId)
        }
    }
}
