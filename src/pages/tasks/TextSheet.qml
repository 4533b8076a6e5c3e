import QtQuick
import App.Theme

// A sheet asking for one text: a one-line field that Enter submits, or (`multiLine`) a field of
// 3 to 6 lines where Enter breaks the line and "Save" submits. The field has the keys from the
// moment the sheet starts to slide in, and starts on every opening from `startText` (empty unless
// the owner kept a text the service refused). `submitted(text)` hands the text as typed once the
// sheet has closed; closing it any other way hands nothing and says `dismissed()`.
ElegantModalSheet {
    id: sheet
    property string hint
    property bool multiLine: false
    property string startText
    // The field, for the owner's keyboard tests.
    readonly property Item field: input
    signal submitted(string text)
    signal dismissed()

    function submit() { sheet.closeWith(input.text) }
    onSubmitRequested: submit()

    onAboutToShow: input.text = sheet.startText
    firstField: input
    onClosedWith: value => {
        if (value !== null && value !== undefined)
            sheet.submitted(value)
        else
            sheet.dismissed()
    }

    ElegantTextField {
        id: input
        objectName: "sheetField"
        width: parent ? parent.width : 300
        hint: sheet.hint
        maxLines: sheet.multiLine ? 6 : 1
        minLines: sheet.multiLine ? 3 : 1
    }
    Item {
        visible: sheet.multiLine
        width: parent ? parent.width : 300
        height: visible ? save.implicitHeight + 8 : 0
        TextActionButton {
            id: save
            objectName: "sheetSave"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            text: "Save"
            textColor: AppTheme.accent
            textWeight: 600
            onClicked: sheet.submit()
        }
    }
}
