import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// Enter in a dialog's one-line field, as a user presses it: the dialog's main action runs once
// when its required field is filled, nothing runs while it is empty, a multi-line field keeps
// Enter for its line break, and a dialog opened a second time still submits once, in the frame
// and in the bottom sheet alike. A press beside a dialog closes it until something is typed into
// it; then only Escape does, and the text stays until then.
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
            property alias area: areaField
            onSubmitRequested: submits += 1
            submitReady: requiredField.text.trim().length > 0
            ElegantTextField { id: requiredField; objectName: "requiredField"; width: parent.width; label: "Name" }
            ElegantTextField { id: notesField; objectName: "notesField"; width: parent.width; label: "Notes"; minLines: 3; maxLines: 6 }
            AppTextArea { id: areaField; width: parent.width; height: 72 }
        }
    }
    Component {
        id: sheetDialog
        ElegantModalSheet {
            property int submits: 0
            property alias required: requiredField
            property alias notes: notesField
            property alias area: areaField
            onSubmitRequested: submits += 1
            submitReady: requiredField.text.trim().length > 0
            ElegantTextField { id: requiredField; objectName: "requiredField"; width: parent.width; label: "Name" }
            ElegantTextField { id: notesField; objectName: "notesField"; width: parent.width; label: "Notes"; minLines: 3; maxLines: 6 }
            AppTextArea { id: areaField; width: parent.width; height: 72 }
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

        function test_pressBeside_data() {
            const rows = []
            for (const kind of [{ name: "frame", dialog: frameDialog }, { name: "sheet", dialog: sheetDialog }]) {
                rows.push({ tag: kind.name + ": nothing typed", dialog: kind.dialog, stays: false })
                rows.push({ tag: kind.name + ": text set by its page only", dialog: kind.dialog, given: "Ward 4", stays: false })
                rows.push({ tag: kind.name + ": typed into a one-line field", dialog: kind.dialog, field: "required", stays: true })
                rows.push({ tag: kind.name + ": typed into a multi-line field", dialog: kind.dialog, field: "notes", stays: true })
                rows.push({ tag: kind.name + ": typed into a text area", dialog: kind.dialog, field: "area", stays: true })
            }
            return rows
        }
        function test_pressBeside(data) {
            const dialog = createTemporaryObject(data.dialog, root)
            // The second opening starts as not typed into, whatever the first one was.
            for (let opening = 1; opening <= 2; ++opening) {
                const how = "opening " + opening
                openDialog(dialog)
                dialog.required.text = data.given || ""
                dialog.notes.text = ""
                dialog.area.text = ""
                if (data.field) {
                    tryVerify(() => userInput.reachable(dialog[data.field]), 20000)
                    mouseClick(dialog[data.field])
                    for (const c of "Ward 4")
                        keyClick(c)
                }
                mouseClick(root, 4, 4)
                if (!data.stays) {
                    tryVerify(() => !dialog.visible, 20000, how + ": a press beside it closes it")
                    continue
                }
                verify(dialog.visible, how + ": a press beside it threw away what was typed")
                compare(dialog[data.field].text, "Ward 4", how)
                keyClick(Qt.Key_Escape)
                tryVerify(() => !dialog.visible, 20000, how + ": Escape still closes it")
            }
        }
    }
}
