import QtQuick
import App.Core
import App.Theme

// The common head of a lab step card: the counter, 12 px, the title, 8 px, the lead and 32 px.
Column {
    id: head
    property string eyebrow
    property string title
    property string lead
    // A title of several runs (rich text of our own constants) instead of the plain title.
    property string styledTitle
    width: parent ? parent.width : 0
    LabEyebrow { objectName: "stepEyebrow"; width: parent.width; text: head.eyebrow }
    Item { width: 1; height: 12 }
    AppText {
        objectName: "stepTitle"
        width: parent.width
        text: head.styledTitle.length > 0 ? head.styledTitle : head.title
        textFormat: head.styledTitle.length > 0 ? Text.StyledText : Text.PlainText
        size: 28
        weight: Font.Bold
        letterSpacing: -0.4
        lineHeightFactor: 1.2
        color: AppTheme.txtPrimary
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
    }
    Item { width: 1; height: 8 }
    AppText {
        objectName: "stepLead"
        width: parent.width
        text: head.lead
        size: 15
        weight: Font.Normal
        lineHeightFactor: 1.55
        color: AppTheme.txtSecondary
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
    }
    Item { width: 1; height: 32 }
}
