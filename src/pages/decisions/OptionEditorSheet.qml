import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The sheet that writes one response option: what to do, and how important it is (1 to 10,
// a new option starting at 6). "Save" waits for some text that is not blanks. Closed any other
// way, it says `dismissed(index)`.
ElegantModalSheet {
    id: sheet
    objectName: "optionEditorSheet"
    // A centred dialog on the desktop, a bottom sheet on a narrow window.
    dialogOnDesktop: true
    property int optionIndex: -1
    signal saved(int index, string prose, int score)
    signal dismissed(int index)
    title: optionIndex < 0 ? "Add a response option" : "Edit response option"
    scrollable: true
    // Enter from the importance slider saves, as "Save" does, once the option has some text; in
    // the text itself Enter starts a new line.
    submitReady: proseField.text.trim().length > 0
    onSubmitRequested: submit()
    onClosedWith: value => {
        if (value !== true)
            sheet.dismissed(sheet.optionIndex)
    }

    function submit() {
        if (proseField.text.trim().length === 0)
            return
        const score = Math.max(1, Math.min(10, Math.round(slider.value)))
        sheet.saved(sheet.optionIndex, proseField.text.trim(), score)
        sheet.closeWith(true)
    }

    // Opens for option `index` (-1: a new one) with `start`'s "prose" and "score".
    function begin(index, start) {
        optionIndex = index
        proseField.text = start.prose
        slider.value = start.score
        open()
        proseField.forceActiveFocus()
    }

    AppText { text: "What would you have me do?"; weight: 600; color: AppTheme.txtPrimary }
    ElegantTextField {
        id: proseField
        objectName: "optionProse"
        width: parent ? parent.width : 400
        hint: "e.g. draft a measured reply on Twitter"
        minLines: 3
        maxLines: 6
    }
    Item {
        width: parent ? parent.width : 400
        height: 28
        AppText { anchors.verticalCenter: parent.verticalCenter; text: "How important is this option?"; weight: 600; color: AppTheme.txtPrimary }
        ElegantToneChip { objectName: "scoreChip"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; label: Math.round(slider.value) + "/10"; tone: "neutral" }
    }
    ElegantSlider {
        id: slider
        objectName: "optionScore"
        width: parent ? parent.width : 400
        from: 1
        to: 10
        stepSize: 1
        snapMode: ElegantSlider.SnapAlways
        value: 6
        Accessible.name: "How important is this option?"
    }
    Row {
        anchors.right: parent ? parent.right : undefined
        spacing: 8
        TextActionButton { objectName: "optionCancel"; text: "Cancel"; onClicked: sheet.closeWith(null) }
        PrimaryButton {
            objectName: "optionSave"
            text: "Save"
            enabled: proseField.text.trim().length > 0
            onClicked: sheet.submit()
        }
    }
}
