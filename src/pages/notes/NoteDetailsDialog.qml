import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// "Note Details": the title (focused; prefilled, a generated one when the note has none), the
// tags separated by commas and the private switch. "Save Note" hands them back; "Cancel" and
// a tap outside save nothing.
ElegantDialogFrame {
    id: dialog
    objectName: "noteDetailsDialog"
    // The longest title the service takes (the page's view model says).
    required property int titleLimit
    signal saved(string title, string tags, bool isPrivate)
    signal cancelled()
    onSubmitRequested: dialog.closeWith("save")

    function begin(title, tags, isPrivate) {
        titleField.text = title
        tagsField.text = tags
        privateSwitch.checked = isPrivate
        open()
    }
    onAnswered: result => {
        if (result === "save")
            dialog.saved(titleField.text, tagsField.text, privateSwitch.checked)
        else
            dialog.cancelled()
    }

    AppText { width: parent.width; text: "Note Details"; textStyle: "headlineSmall"; weight: 600; color: AppTheme.txtPrimary }
    Item { width: 1; height: 12 }
    ElegantTextField {
        id: titleField
        objectName: "noteTitleField"
        width: parent.width
        label: "Title"
        hint: "Enter note title"
        maxLength: dialog.titleLimit
    }
    Item { width: 1; height: 10 }
    ElegantTextField { id: tagsField; objectName: "noteTagsField"; width: parent.width; label: "Tags (comma separated)"; hint: "work, ideas, important" }
    Item { width: 1; height: 10 }
    Row {
        spacing: 8
        ElegantSwitch {
            id: privateSwitch
            objectName: "notePrivateSwitch"
            Accessible.name: "Private note"
        }
        AppText { anchors.verticalCenter: parent.verticalCenter; text: "Private note"; color: AppTheme.txtPrimary }
    }
    Item { width: 1; height: 12 }
    DialogButtonRow {
        width: parent.width
        spacing: 8
        TextActionButton { objectName: "detailsCancel"; text: "Cancel"; anchors.verticalCenter: parent.verticalCenter; onClicked: dialog.closeWith("cancel") }
        PrimaryButton { objectName: "detailsSave"; text: "Save Note"; onClicked: dialog.closeWith("save") }
    }
}
