import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The band at the top of a list page: what the page holds and an example. Hidden for good once
// the user closes it ("pageIntroCard.dismissed." + id); never shown before that flag is known.
Item {
    id: card
    property string cardId
    property string title
    property string body
    property string eyebrow
    property string example
    readonly property bool shown: introState.visible
    readonly property string trimmedEyebrow: UiLogic.trimmed(eyebrow)
    readonly property string trimmedExample: UiLogic.trimmed(example)
    implicitWidth: 640
    implicitHeight: shown ? band.height + 20 : 0
    visible: shown

    IntroCardState { id: introState; cardId: card.cardId }

    Rectangle {
        id: band
        width: parent.width
        height: Math.max(titleStack.implicitHeight, 32, textColumn.implicitHeight, 28) + 24
        color: AppTheme.sidebarBackground
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.sidebarBorderColor }

        SvgIcon { id: glyph; x: 20; anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/ui_lightbulb_outline.svg"; color: AppTheme.accent }
        Column {
            id: titleStack
            x: glyph.x + 16 + 12
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, band.width * 0.35)
            AppText {
                visible: card.trimmedEyebrow.length > 0
                width: Math.min(implicitWidth, band.width * 0.35)
                text: card.trimmedEyebrow
                size: 11
                weight: 400
                lineHeightFactor: 1.1
                color: AppTheme.txtTertiary
            }
            Item { width: 1; height: 4; visible: card.trimmedEyebrow.length > 0 }
            AppText {
                objectName: "introTitle"
                width: Math.min(implicitWidth, band.width * 0.35)
                text: card.trimmedEyebrow.length > 0 ? UiLogic.upper(card.title) : card.title
                size: card.trimmedEyebrow.length > 0 ? 16 : 14
                weight: 600
                letterSpacing: card.trimmedEyebrow.length > 0 ? 0.6 : 0
                lineHeightFactor: card.trimmedEyebrow.length > 0 ? 1.1 : 1.25
                color: AppTheme.txtPrimary
                wrapMode: card.trimmedEyebrow.length > 0 ? Text.NoWrap : Text.Wrap
                maximumLineCount: card.trimmedEyebrow.length > 0 ? 1 : 2
            }
        }
        Rectangle {
            id: rule
            x: titleStack.x + titleStack.width + 20
            anchors.verticalCenter: parent.verticalCenter
            width: 1; height: 32
            color: AppTheme.withAlpha(AppTheme.sidebarBorderColor, 0.6)
        }
        Column {
            id: textColumn
            x: rule.x + 1 + 20
            width: dismissButton.x - x
            anchors.verticalCenter: parent.verticalCenter
            AppText {
                width: parent.width
                text: card.body
                textStyle: "bodySmall"
                color: AppTheme.txtSecondary
                wrapMode: Text.Wrap
                maximumLineCount: 3
            }
            Item { width: 1; height: 2; visible: exampleText.visible }
            AppText {
                id: exampleText
                objectName: "introExample"
                visible: card.trimmedExample.length > 0
                width: parent.width
                text: "e.g., " + card.trimmedExample
                textStyle: "bodySmall"
                italic: true
                lineHeightFactor: 1.35
                color: AppTheme.txtTertiary
                wrapMode: Text.Wrap
                maximumLineCount: 2
            }
        }
        AbstractButton {
            id: dismissButton
            objectName: "introDismiss"
            x: band.width - 8 - width
            anchors.verticalCenter: parent.verticalCenter
            width: 28; height: 28
            hoverEnabled: true
            activeFocusOnTab: true
            Accessible.name: "Hide this for now"
            AppToolTip { visible: dismissButton.hovered; text: "Hide this for now" }
            background: Rectangle { radius: 6; color: dismissButton.hovered ? AppTheme.withAlpha(AppTheme.txtSecondary, 0.08) : "transparent"; FocusRing { control: dismissButton; ringRadius: 6 } }
            contentItem: Item { SvgIcon { anchors.centerIn: parent; width: 16; height: 16; source: "assets/icons/ui_close.svg"; color: AppTheme.txtSecondary } }
            onClicked: introState.dismiss()
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
