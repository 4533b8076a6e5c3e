import QtQuick
import App.Theme

// The walker's note for a substep it has no card for. It has no action of its own and commits
// nothing: the page's back and skip actions are the ways on.
Rectangle {
    id: banner
    objectName: "unknownSubstepBanner"
    width: parent ? parent.width : 480
    height: bannerText.implicitHeight + 32
    radius: 12
    color: AppTheme.withAlpha(AppTheme.error, 0.06)
    border.width: 1
    border.color: AppTheme.withAlpha(AppTheme.error, 0.25)
    AppText {
        id: bannerText
        x: 16; y: 16
        width: parent.width - 32
        wrapMode: Text.Wrap
        text: "We couldn't load this step yet. Skipping it for now."
        color: AppTheme.txtPrimary
    }
}
