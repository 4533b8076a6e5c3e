import QtQuick
import App.Core
import App.Theme

// The embedded card of one proposal: its heading, a title, an optional note, an Edit / Done
// switch when the card has editable fields, and the card's rows. The edit mode is kept with the
// operator's edits, so a rebuilt transcript shows the card as it was left.
Rectangle {
    id: shell
    property HitlInterruptCardModel model
    property int entryIndex: 0
    property string heading
    property string headingOverride  // a card's own heading for a special case (an update, a match)
    property string title
    property string note
    property bool editable: true
    readonly property bool editMode: model !== null && (model.revision, model.field(entryIndex, "_editMode") === "true")
    default property alias rows: rowColumn.data
    width: parent ? parent.width : implicitWidth
    implicitWidth: 420
    implicitHeight: inner.implicitHeight + 28
    radius: 10
    color: AppTheme.bgCard
    border.width: 1
    border.color: AppTheme.bdrLight

    Column {
        id: inner
        x: 14
        y: 14
        width: shell.width - 28
        spacing: 10
        Item {
            width: parent.width
            height: Math.max(headingText.implicitHeight, editButton.visible ? editButton.implicitHeight : 0)
            AppText {
                id: headingText
                objectName: "proposalHeading"
                width: parent.width - (editButton.visible ? editButton.width + 8 : 0)
                text: shell.headingOverride.length > 0 ? shell.headingOverride : shell.heading
                textStyle: "labelMedium"
                color: AppTheme.txtSecondary
                wrapMode: Text.Wrap
                elide: Text.ElideNone
            }
            TextActionButton {
                id: editButton
                objectName: "editToggle"
                visible: shell.editable && shell.model && shell.model.actionable
                anchors.right: parent.right
                text: shell.editMode ? "Done" : "Edit"
                onClicked: shell.model.setField(shell.entryIndex, "_editMode", shell.editMode ? "false" : "true")
            }
        }
        AppText {
            objectName: "proposalTitle"
            visible: text.length > 0
            width: parent.width
            text: shell.title
            textStyle: "bodyLarge"
            weight: 600
            color: AppTheme.txtPrimary
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
        Rectangle {
            visible: shell.note.length > 0
            width: parent.width
            height: noteText.implicitHeight + 12
            radius: 6
            color: AppTheme.withAlpha(AppTheme.accent, 0.08)
            AppText {
                id: noteText
                objectName: "proposalNote"
                x: 10
                width: parent.width - 20
                anchors.verticalCenter: parent.verticalCenter
                text: shell.note
                textStyle: "bodySmall"
                color: AppTheme.txtSecondary
                wrapMode: Text.Wrap
                elide: Text.ElideNone
            }
        }
        Column { id: rowColumn; width: parent.width; spacing: 10 }
    }
}
