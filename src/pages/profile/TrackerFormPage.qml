import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Profile

// "/profile/track/:type/add" (the hub pushes it too): a tracker's name, its address (checked as a
// web address) and an optional description, checked when "Add Tracker" is pressed. A tracker
// added closes the page with true; leaving with text typed asks first, and "Save" there adds it
// (the page stays when that fails). Wide: one card of fields at most 560 px wide and a right-aligned
// button; narrow: a card per field and a full-width button.
AppScaffold {
    id: page
    objectName: "trackerFormPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: form
    title: form.title
    showBack: true
    fullWidth: true
    backAction: function() { form.leave() }
    actions: []
    // Escape leaves as the back control does. The page opens with the keys in the tracker's name,
    // so what is typed at once lands there; the field passes Escape on to the page.
    focus: true
    firstField: nameField
    Keys.onEscapePressed: function(event) { event.accepted = true; form.leave() }

    TrackerFormViewModel {
        id: form
        type: page.inputs.type || ""
        expanded: page.expanded
        onClosePage: function(added) {
            if (!AppScope.router) return
            if (AppScope.router.canPop) {
                if (added) AppScope.router.popWithResult(true)
                else AppScope.router.pop()
            } else {
                AppScope.router.go("/profile")
            }
        }
    }
    readonly property bool fieldFocused: nameField.editorFocused || urlField.editorFocused || descriptionField.editorFocused


    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 48
        clip: true
        MouseArea { anchors.fill: parent; onPressed: function(mouse) { page.forceActiveFocus(); mouse.accepted = false } }
        Column {
            id: column
            readonly property real formWidth: page.expanded ? Math.min(560, parent.width - 48) : parent.width - 32
            x: (parent.width - formWidth) / 2
            y: 24
            width: formWidth
            spacing: 14
            AppText { objectName: "formHeading"; width: parent.width; text: form.heading; textFormat: Text.PlainText; textStyle: "headlineSmall"; color: AppTheme.txtPrimary }
            AppText { width: parent.width; text: form.subheading; textFormat: Text.PlainText; wrapMode: Text.Wrap; color: AppTheme.txtSecondary }
            // One card for the three fields at a wide window, a card of its own for each below.
            Rectangle {
                width: parent.width
                height: fields.height + 32
                radius: 12
                color: page.expanded ? AppTheme.bgCard : "transparent"
                border.width: page.expanded ? 1 : 0
                border.color: AppTheme.bdrHairline
                Column {
                    id: fields
                    x: page.expanded ? 16 : 0; y: page.expanded ? 16 : 0
                    width: parent.width - 2 * x
                    spacing: 14
                    ElegantTextField { id: nameField; objectName: "trackerNameField"; width: parent.width; label: "Name"; hint: "Enter a name for this tracker"
                                       errorText: form.nameError; onEdited: function(t) { form.name = t } }
                    ElegantTextField { id: urlField; objectName: "trackerUrlField"; width: parent.width; label: form.urlLabel; hint: form.urlHint
                                       errorText: form.urlError; onEdited: function(t) { form.url = t } }
                    ElegantTextField { id: descriptionField; objectName: "trackerDescriptionField"; width: parent.width; label: "Description (Optional)"
                                       hint: "Add a description for this tracker"; minLines: 2; maxLines: 3; onEdited: function(t) { form.description = t } }
                }
            }
            Item {
                width: parent.width
                height: submit.height
                PrimaryButton {
                    id: submit
                    objectName: "addTrackerButton"
                    anchors.right: parent.right
                    width: page.expanded ? implicitWidth : parent.width
                    enabled: !form.busy
                    text: form.busy ? (page.expanded ? "Saving..." : "") : "Add Tracker"
                    onClicked: form.submit()
                    SpinnerIndicator { anchors.centerIn: parent; width: 18; height: 18; visible: form.busy && !page.expanded }
                }
            }
        }
    }
}
