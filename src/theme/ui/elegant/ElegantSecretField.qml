import QtQuick
import App.Theme

// The themed field for a secret (a password, an API key): the form field's box (bgCard fill,
// radius 8, 0.6 px bdrLight at rest, 1 px accent focused, 1 px error red with an error), one line,
// the text shown as bullets until `revealed`, with no suggestions or capitals offered by an
// on-screen keyboard. `monospace` sets a key's characters in the code face, so look-alike letters
// can be told apart once revealed. `endInset` keeps room at the box's end for buttons laid over
// it (a reveal toggle, a paste button). A `label` sits inside the box and floats to its top once
// the field has the keys or text, as on the form field. `errorText` shows under the box in red,
// `helpText` otherwise. Tab moves on; Return or Enter sends `submitted`; typing sends `edited`.
FocusScope {
    id: field
    // The editor's own text: a binding given here stays while the user types (report the typing
    // through `edited`), so a model that clears its value clears the field.
    property alias text: editor.text
    // What the field shows: bullets until revealed.
    readonly property alias displayText: editor.displayText
    property string label
    property string hint
    property string helpText
    property string errorText
    property bool revealed: false
    property bool monospace: false
    property real endInset: 0
    readonly property bool hasError: errorText.length > 0
    readonly property bool floated: label.length > 0 && (editor.activeFocus || text.length > 0)
    readonly property Item editorItem: editor
    signal submitted(string text)
    signal edited(string text)

    function selectAll() { editor.selectAll() }
    function moveFocus(forward) {
        const next = field.nextItemInFocusChain(forward)
        if (next && next !== field)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
    function editorFont(mono) {
        const f = AppTheme.font("bodyMedium", -1, 15)
        if (mono)
            f.family = AppTheme.monoFontFamily
        return f
    }

    implicitWidth: 280
    implicitHeight: box.height + (bottomLine.visible ? bottomLine.implicitHeight + 4 : 0)
    activeFocusOnTab: true

    ElegantFieldBox {
        id: box
        width: parent.width
        height: field.label.length > 0 ? 56 : 48
        input: editor
        label: field.label
        hint: field.hint
        hasText: field.text.length > 0
        floated: field.floated
        hasError: field.hasError
        hintElide: Text.ElideRight
        labelEndInset: field.endInset
        pressEndInset: field.endInset

        TextInput {
            id: editor
            objectName: "editor"
            x: 16
            width: parent.width - x - 16 - field.endInset
            y: field.label.length > 0 ? 26 : (parent.height - height) / 2
            clip: true
            focus: true
            onTextEdited: field.edited(text)
            echoMode: field.revealed ? TextInput.Normal : TextInput.Password
            passwordCharacter: "\u2022"
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                              | (field.revealed ? Qt.ImhNone : Qt.ImhHiddenText)
            selectByMouse: true
            enabled: field.enabled
            font: field.editorFont(field.monospace)
            color: field.enabled ? AppTheme.txtPrimary : AppTheme.txtTertiary
            selectionColor: AppTheme.withAlpha(AppTheme.accent, 0.3)
            selectedTextColor: AppTheme.txtPrimary
            cursorDelegate: Rectangle { width: 1.5; color: AppTheme.accent; visible: editor.activeFocus && editor.cursorVisible }
            // What a screen reader says for the field: the name given to the field, else its
            // label, else its hint (the editor holds the keys, so it must carry the name).
            Accessible.name: field.Accessible.name.length > 0 ? field.Accessible.name
                           : field.label.length > 0 ? field.label : field.hint
            Keys.onReturnPressed: field.submitted(field.text)
            Keys.onEnterPressed: field.submitted(field.text)
            // Tab and Shift+Tab go on to the next or previous control, as in any form.
            Keys.onTabPressed: (event) => {
                field.moveFocus(!(event.modifiers & Qt.ShiftModifier))
                event.accepted = true
            }
            Keys.onBacktabPressed: (event) => {
                field.moveFocus(false)
                event.accepted = true
            }
        }
    }
    AppText {
        id: bottomLine
        objectName: "fieldMessage"
        visible: text.length > 0
        y: box.height + 4
        width: parent.width
        text: field.hasError ? field.errorText : field.helpText
        textStyle: "labelSmall"
        color: field.hasError ? AppTheme.errorText : AppTheme.txtTertiary
        wrapMode: Text.Wrap
    }
}
