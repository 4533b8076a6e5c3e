import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// Enter in a dialog's one-line field, as a user presses it: the dialog's main action runs once
// when its required field is filled, nothing runs while it is empty, a multi-line field keeps
// Enter for its line break, and a dialog opened a second time still submits once, in the frame
// and in the bottom sheet alike.
Item {
    id: root
    width: 720
    height: 560

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component {
        id: frameDialog
        ElegantDialogFrame {
            property int submits: 0
            property alias required: requiredField
            property alias notes: notesField
            onSubmitRequested: submits += 1
            submitReady: requiredField.text.trim().length > 0
            ElegantTextField { id: requiredField; objectName: "requiredField"; width: parent.width; label: "Name" }
            ElegantTextField { id: notesField; objectName: "notesField"; width: parent.width; label: "Notes"; minLines: 3; maxLines: 6 }
        }
    }
    Component {
        id: sheetDialog
        ElegantModalSheet {
            property int submits: 0
            property alias required: requiredField
            property alias notes: notesField
            onSubmitRequested: submits += 1
            submitReady: requiredField.text.trim().length > 0
            ElegantTextField { id: requiredField; objectName: "requiredField"; width: parent.width; label: "Name" }
            ElegantTextField { id: notesField; objectName: "notesField"; width: parent.width; label: "Notes"; minLines: 3; maxLines: 6 }
        }
    }

    UserTestCase {
        name: "DialogEnter"
        when: windowShown

        function openDialog(dialog) {
            dialog.open()
            tryVerify(() => dialog.opened, 20000)
            tryVerify(() => userInput.reachable(dialog.required), 20000)
        }

        function test_enter_data() {
            const rows = []
            for (const kind of [{ name: "frame", dialog: frameDialog }, { name: "sheet", dialog: sheetDialog }]) {
                rows.push({ tag: kind.name + ": Return with the field filled", dialog: kind.dialog, field: "required",
                            typed: "Ward 4", key: Qt.Key_Return, submits: 1 })
                rows.push({ tag: kind.name + ": keypad Enter with the field filled", dialog: kind.dialog, field: "required",
                            typed: "Ward 4", key: Qt.Key_Enter, submits: 1 })
                rows.push({ tag: kind.name + ": Return with the field empty", dialog: kind.dialog, field: "required",
                            typed: "", key: Qt.Key_Return, submits: 0 })
                rows.push({ tag: kind.name + ": Return with blanks only", dialog: kind.dialog, field: "required",
                            typed: "   ", key: Qt.Key_Return, submits: 0 })
                rows.push({ tag: kind.name + ": Return in a multi-line field breaks the line", dialog: kind.dialog,
                            field: "notes", typed: "one", key: Qt.Key_Return, submits: 0, lineBreak: true })
            }
            return rows
        }
        function test_enter(data) {
            const dialog = createTemporaryObject(data.dialog, root)
            // Opened twice: Enter still runs the action once per press.
            for (let opening = 1; opening <= 2; ++opening) {
                openDialog(dialog)
                if (data.field === "notes") {
                    dialog.required.text = "Ward 4"
                    tryVerify(() => userInput.reachable(dialog.notes), 20000)
                    mouseClick(dialog.notes)
                } else {
                    dialog.required.text = ""
                    mouseClick(dialog.required)
                }
                dialog.notes.text = ""
                dialog.submits = 0
                for (let i = 0; i < data.typed.length; ++i)
                    keyClick(data.typed[i])
                keyClick(data.key)
                compare(dialog.submits, data.submits, "opening " + opening)
                if (data.lineBreak)
                    compare(dialog.notes.text, data.typed + "\n", "the line break went into the field")
                dialog.close()
                tryVerify(() => !dialog.visible, 20000)
            }
        }
    }
}
