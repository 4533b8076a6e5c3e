import QtQuick
import App.Core
import App.Theme

// The ad accounts that did not answer, one line each ("<account>: <why>"), under a heading that
// counts them; `footnote` says what is left out because of them (none when empty).
ElegantCard {
    id: banner
    property var lines: []
    property string footnote: ""
    objectName: "accountsBanner"
    accentColor: AppTheme.accent
    Column {
        width: parent.width
        spacing: 4
        Row {
            spacing: 8
            SvgIcon { width: 16; height: 16; source: "assets/icons/ui_warning.svg"; color: AppTheme.accent }
            AppText { text: banner.lines.length === 1 ? "One account didn't respond" : banner.lines.length + " accounts didn't respond"; weight: 600 }
        }
        Repeater {
            model: banner.lines
            delegate: AppText { required property var modelData; width: parent.width; wrapMode: Text.Wrap; text: "• " + modelData; color: AppTheme.isDark ? "#909090" : "#555B64" }
        }
        AppText {
            objectName: "accountsBannerNote"
            visible: banner.footnote.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            text: banner.footnote
            color: AppTheme.txtSecondary
        }
    }
}
