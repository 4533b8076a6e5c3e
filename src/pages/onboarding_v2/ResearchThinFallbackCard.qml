import QtQuick
import App.Core
import App.Theme

// The banner shown when the public record on the owner is thin: a short interview instead.
Rectangle {
    id: banner
    objectName: "researchThinFallback"
    signal answer()
    signal dismiss()
    implicitHeight: column.implicitHeight + 28
    radius: 10
    color: AppTheme.withAlpha(AppTheme.accent, 0.08)
    border.width: 1
    border.color: AppTheme.withAlpha(AppTheme.accent, 0.35)
    SvgIcon {
        x: 16; y: 16
        width: 20; height: 20
        source: "assets/icons/ui_lightbulb_outline.svg"
        color: AppTheme.accent
    }
    Column {
        id: column
        x: 48; y: 14
        width: banner.width - 48 - 48
        spacing: 4
        AppText {
            width: parent.width
            wrapMode: Text.Wrap
            text: "The public record on you is thin, so I'm working from defaults."
            textStyle: "titleSmall"
            color: AppTheme.txtPrimary
        }
        AppText {
            width: parent.width
            wrapMode: Text.Wrap
            text: "Answer a few focused questions to make this personal. Takes about 2 minutes."
            textStyle: "bodySmall"
            color: AppTheme.txtSecondary
        }
        TextActionButton {
            objectName: "thinAnswer"
            text: "Answer a few questions"
            textColor: AppTheme.accent
            onClicked: banner.answer()
        }
    }
    TopBarIconButton {
        objectName: "thinDismiss"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 6
        svgAsset: "assets/icons/ui_close.svg"
        tip: "Close"
        onClicked: banner.dismiss()
    }
}
