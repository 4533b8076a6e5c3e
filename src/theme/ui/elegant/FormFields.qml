import QtQuick

// What a dialog or a sheet learns of the text fields inside it. Enter in a one-line theme field
// asks for the form's main action (`enterPressed`); an edit in any of its fields marks the form
// as typed into, so that a stray press beside it does not throw the text away: only Escape or
// the form's own buttons close it then. Fields are taken once each, however often `take` runs
// over them (a form made again for each opening, a repeater's rows made later).
QtObject {
    id: fields
    property bool typedInto: false
    signal enterPressed()
    property var _taken: []

    function reset() { typedInto = false }
    function _noteEdit() { typedInto = true }
    function _noteAreaEdit(area) {
        if (area.activeFocus)
            typedInto = true
    }

    function take(item) {
        if (!item)
            return
        const field = item.submitted !== undefined && item.multiLine !== undefined
        if (_taken.indexOf(item) < 0) {
            if (field) {
                // The theme's field: `edited` says what the user typed, never what the page set.
                _taken.push(item)
                if (item.edited !== undefined)
                    item.edited.connect(_noteEdit)
                if (item.multiLine === false)
                    item.submitted.connect(() => fields.enterPressed())
            } else if (item instanceof TextEdit) {
                // A text area says every change; one while it has the keyboard is typed.
                _taken.push(item)
                item.textChanged.connect(() => fields._noteAreaEdit(item))
            }
        }
        // A field's own editor is the field's: it is not taken again on its own.
        if (field)
            return
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            take(kids[i])
    }
}
