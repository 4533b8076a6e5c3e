import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A hub card of one text that opens its editor when tapped anywhere: the text (or, when empty,
// `emptyText` in the secondary colour) and a link below it ("Edit", "Add Context", "Add Prompt").
// `maxLines` 0 shows every line.
AbstractButton {
    id: card
    property string cardText
    property string emptyText
    property string linkText
    property int maxLines: 0
    // Anything whose change means the text was read again (the shown text is worked out in C++).
    property var dataVersion
    focusPolicy: Qt.StrongFocus
    Accessible.name: linkText
    // A card the user may not open (a member refused its text) is dimmed like the hub's rows, so
    // its "Tap to add..." does not invite a tap that opens nothing.
    opacity: enabled ? 1 : 0.5
    implicitHeight: column.height + 32
    background: Rectangle {
        radius: 12
        color: AppTheme.bgCard
        border.width: 1
        border.color: AppTheme.bdrHairline
        FocusRing { control: card; ringRadius: 12 }
    }
    contentItem: Item {
        Column {
            id: column
            x: 16; y: 16
            width: card.width - 32
            spacing: 10
            AppText {
                objectName: "cardText"
                width: parent.width
                text: card.cardText !== "" ? card.cardText : card.emptyText
                textFormat: Text.PlainText
                color: card.cardText !== "" ? AppTheme.txtPrimary : AppTheme.txtSecondary
                wrapMode: Text.Wrap
                maximumLineCount: card.maxLines > 0 ? card.maxLines : 100000
                elide: card.maxLines > 0 ? Text.ElideRight : Text.ElideNone
            }
            AppText { objectName: "cardLink"; text: card.linkText; color: card.enabled ? "#D97548" : AppTheme.txtTertiary; weight: 600; textStyle: "bodySmall" }
        }
    }
}
