import QtQuick
import App.Core
import App.Theme

// The themed field for a secret (a password, an API key): the form field's box (bgCard fill,
// radius 8, 0.6 px bdrLight at rest, 1 px accent focused, 1 px error red with an error), one line,
// the text shown as bullets until `revealed`, with no suggestions or capitals offered by an
// on-screen keyboard. `monospace` sets a key's characters in the code face, so look-alike letters
// can be told apart once revealed. `endInset` keeps room at the box's end for buttons laid over
// it (a reveal toggle, a paste button). Tab moves on; Return or Enter sends `submitted`.
FocusScope {
    id: field
    property string text
    property string hint
    property string errorText
    property string accessibleName: hint
    property bool revealed: false
    property bool monospace: false
    property real endInset: 0
    readonly property bool hasError: errorText.length > 0
    readonly property Item editorItem: editor
    signal submitted(string text)

    function editorFont(mono) {
        const f = AppTheme.font("bodyMedium", -1, 15)
        if (mono)
            f.family = AppTheme.monoFontFamily
        return f
    }

    implicitWidth: 280
    implicitHeight: box.height + (errorLine.visible ? errorLine.implicitHeight + 4 : 0)
    activeFocusOnTab: true

    Rectangle {
        id: box
        width: parent.width
        height: 48
        radius: 8
        color: AppTheme.bgCard
        border.width: !field.enabled ? 0.5 : field.hasError || editor.activeFocus ? 1 : 0.6
        border.color: !field.enabled ? AppTheme.withAlpha(AppTheme.bdrLight, 0.4)
                    : field.hasError ? AppTheme.error : editor.activeFocus ? AppTheme.accent : AppTheme.bdrLight

        TextInput {
            id: editor
            objectName: "editor"
            x: 16
            width: parent.width - x - 16 - field.endInset
            anchors.verticalCenter: parent.verticalCenter
            clip: true
            focus: true
            text: field.text
            onTextChanged: if (text !== field.text) field.text = text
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
            Accessible.name: field.accessibleName
            Accessible.passwordEdit: !field.revealed
            Keys.onReturnPressed: field.submitted(field.text)
            Keys.onEnterPressed: field.submitted(field.text)
        }
        AppText {
            objectName: "hint"
            visible: field.text.length === 0 && field.hint.length > 0
            x: editor.x
            width: editor.width
            anchors.verticalCenter: parent.verticalCenter
            text: field.hint
            textStyle: "bodyMedium"
            size: 15
            elide: Text.ElideRight
            color: AppTheme.txtTertiary
        }
        // A press anywhere on the box gives the editor the keys, beside the text as on it.
        MouseArea {
            anchors.fill: parent
            anchors.rightMargin: field.endInset
            cursorShape: Qt.IBeamCursor
            onPressed: (mouse) => {
                editor.forceActiveFocus(Qt.MouseFocusReason)
                mouse.accepted = !editor.contains(mapToItem(editor, mouse.x, mouse.y))
            }
        }
    }
    AppText {
        id: errorLine
        objectName: "fieldMessage"
        visible: field.hasError
        y: box.height + 4
        width: parent.width
        text: field.errorText
        textStyle: "labelSmall"
        color: AppTheme.error
        wrapMode: Text.Wrap
    }
}
