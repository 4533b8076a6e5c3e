import QtQuick
import App.Core
import App.Theme

// The frame every proposal card is drawn in: the heading line with the card's header action
// (the Edit / Done editing toggle unless a card gives its own), an optional title with the accent
// bar, the "We heard you say" quote, a badge slot, the card's field blocks, and a section after
// them. The edit mode lives with the operator's edits in the card's model, so a rebuilt
// transcript shows the card as it was left.
Item {
    id: shell
    property HitlInterruptCardModel model
    property int entryIndex: 0
    property string heading
    property string headingOverride  // a card's own heading for a special case (an update, a match)
    property string heroTitle
    property string title            // the same as heroTitle, for cards that set it under that name
    property string heardYouSay
    property string note             // a plain tinted note under the title
    property Component badge
    property Component afterFields
    property Component headerAction  // replaces the edit toggle when given
    // Per-field error lines by field key; a field block shows the one under its own key.
    property var fieldErrors: ({})
    property bool editable: true
    readonly property bool editMode: model !== null && (model.revision, model.field(entryIndex, "_editMode") === "true")
    readonly property string shownHeading: headingOverride.length > 0 ? headingOverride : heading
    readonly property string shownTitle: heroTitle.trim().length > 0 ? heroTitle.trim() : title.trim()
    default property alias rows: rowColumn.data

    function toggleEditMode() {
        if (model)
            model.setField(entryIndex, "_editMode", editMode ? "false" : "true")
    }
    function errorFor(key) {
        const e = fieldErrors ? fieldErrors[key] : undefined
        return typeof e === "string" ? e : ""
    }

    width: parent ? parent.width : implicitWidth
    implicitWidth: 420
    implicitHeight: card.implicitHeight

    ElegantCard {
        id: card
        width: shell.width
        padding: 20
        elevation: "standard"
        radius: 10

        Item {
            width: parent.width
            height: Math.max(headingText.implicitHeight, actionLoader.item ? actionLoader.shown.implicitHeight : 0)
            AppText {
                id: headingText
                objectName: "proposalHeading"
                width: parent.width - (actionLoader.item ? actionLoader.shown.width + 8 : 0)
                anchors.verticalCenter: parent.verticalCenter
                text: shell.shownHeading
                size: 16
                weight: 600
                color: AppTheme.txtPrimary
                wrapMode: Text.Wrap
                elide: Text.ElideNone
            }
            Loader {
                id: actionLoader
                readonly property Item shown: item as Item  // the loaded control, as an item the linter can read
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: shell.headerAction ? shell.headerAction
                               : shell.editable && shell.model && shell.model.actionable ? editToggle : null
            }
            Component {
                id: editToggle
                ProposalEditToggle { editing: shell.editMode; onToggled: shell.toggleEditMode() }
            }
        }
        Item { width: 1; height: 16; visible: titleBlock.visible }
        Column {
            id: titleBlock
            visible: shell.shownTitle.length > 0
            width: parent.width
            spacing: 6
            AppText {
                objectName: "proposalTitle"
                width: parent.width
                text: shell.shownTitle
                size: 18
                weight: 600
                color: AppTheme.txtPrimary
                wrapMode: Text.Wrap
                elide: Text.ElideNone
            }
            Rectangle {
                width: 40
                height: 2
                radius: 1
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#D97548" }
                    GradientStop { position: 1; color: "#B85C2E" }
                }
            }
        }
        Item { width: 1; height: 12; visible: heard.visible }
        Column {
            id: heard
            visible: shell.heardYouSay.trim().length > 0
            width: parent.width
            spacing: 4
            ElegantSectionLabel { text: "We heard you say" }
            AppText {
                objectName: "heardYouSay"
                width: parent.width
                text: shell.heardYouSay.trim()
                color: AppTheme.txtSecondary
                wrapMode: Text.Wrap
                elide: Text.ElideNone
            }
        }
        Item { width: 1; height: 16; visible: noteBox.visible }
        Rectangle {
            id: noteBox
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
        Item { width: 1; height: 16; visible: badgeLoader.item !== null }
        Loader { id: badgeLoader; width: parent.width; sourceComponent: shell.badge }
        Item { width: 1; height: 16; visible: rowColumn.visibleChildren.length > 0 }
        Column { id: rowColumn; objectName: "proposalFields"; width: parent.width; spacing: 16 }
        Item { width: 1; height: 20; visible: afterLoader.item !== null }
        Loader { id: afterLoader; width: parent.width; sourceComponent: shell.afterFields }
    }
}
