import QtQuick
import App.Core
import App.Theme

// "Why these accounts: …": the lead in bold primary text, then the reason; 20 px above it. Absent
// when there is no reason.
Column {
    id: why
    property string lead
    property string text
    visible: text.length > 0
    width: parent ? parent.width : 0
    Item { width: 1; height: 20 }
    AppText {
        objectName: "whyText"
        width: parent.width
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        textFormat: Text.StyledText
        size: 13
        lineHeightFactor: 1.5
        color: AppTheme.txtSecondary
        // The lead and the reason are the lab's own constants, never text from outside.
        text: "<b><font color=\"" + AppTheme.txtPrimary + "\">" + why.lead + ": </font></b>" + why.text
    }
}
