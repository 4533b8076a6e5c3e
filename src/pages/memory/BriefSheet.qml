import QtQuick
import App.Core
import App.Theme

// A brief, to read: briefs are rewritten nightly, so a correction goes in as a rule instead.
ElegantModalSheet {
    id: sheet
    objectName: "briefSheet"
    // A centred dialog on the desktop, a bottom sheet on a narrow window.
    dialogOnDesktop: true
    property string briefText
    scrollable: true

    AppText { objectName: "briefText"; width: parent.width; text: sheet.briefText; wrapMode: Text.Wrap; elide: Text.ElideNone; color: AppTheme.txtPrimary }
    Item { width: 1; height: 16 }
    AppText {
        width: parent.width
        text: "Briefs refresh nightly. To correct something here, tell me as a rule and I'll honor it next time."
        font.italic: true
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        size: 13
        color: AppTheme.txtSecondary
    }
}
