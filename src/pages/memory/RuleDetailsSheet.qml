import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme
import App.Views.Memory

// "Rule details": a kept rule's title and text, saved back or forgotten. closedWith(true) after
// either; null when closed without one. A member who may not manage notes reads the rule only:
// the fields are read-only and there is neither Save nor Forget. Escape with an edit typed asks
// whether to save it first.
ElegantModalSheet {
    id: sheet
    objectName: "ruleSheet"
    // A centred dialog on the desktop, a bottom sheet on a narrow window.
    dialogOnDesktop: true
    property alias noteId: editor.noteId
    property alias ruleTitle: editor.title
    property alias ruleContent: editor.content
    property alias model: editor
    title: "Rule details"
    scrollable: true
    // Opened to edit, the rule's title has the keys: what is typed at once lands there, and
    // Return does not save the rule untouched from the sheet itself.
    firstField: editor.canEdit ? titleField : null
    // Enter in the title saves, as "Save" does (the title may stay blank, the rule's text may
    // not); in the rule's text it starts a new line.
    submitReady: !editor.busy && editor.canSave(contentField.text)
    onSubmitRequested: editor.save(titleField.text, contentField.text)
    // Typed into, Escape asks before an edit goes: Save saves the rule as edited, Discard closes
    // the sheet with the rule as it was, Cancel stays with the edit. While a save or a forget is
    // out it stays open: closed, its failure would be told nowhere and the page not read again.
    closePolicy: editor.busy || (editor.canEdit && typedInto) ? T.Popup.NoAutoClose
                 : typedInto ? T.Popup.CloseOnEscape : T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    function leave() { leaveQuestion.leave(editor.hasUnsavedEdit(titleField.text, contentField.text)) }
    Shortcut {
        sequence: StandardKey.Cancel
        enabled: sheet.opened && editor.canEdit && sheet.typedInto
        onActivated: sheet.leave()
    }
    // Stayed: the keys go back into the field last typed in, the caret where it was, also when
    // they had gone on to a button; else to the field that held them as the question opened.
    LeaveQuestion {
        id: leaveQuestion
        typingIn: sheet.contentItem
        keysWithoutTyping: titleField.editorFocused ? titleField.editorItem : contentField.editorItem
        keysBackAfterSave: false
        onSaveChosen: editor.save(titleField.text, contentField.text)
        onLeaveChosen: sheet.close()
    }

    RuleEditorModel {
        id: editor
        onDone: sheet.closeWith(true)
    }

    AppText { text: "Title"; size: 13; weight: 600; color: AppTheme.txtSecondary }
    Item { width: 1; height: 6 }
    ElegantTextField {
        id: titleField
        objectName: "ruleTitle"
        width: parent.width
        text: editor.title
        readOnly: editor.busy || !editor.canEdit
    }
    Item { width: 1; height: 14 }
    AppText { text: "What I should keep in mind"; size: 13; weight: 600; color: AppTheme.txtSecondary }
    Item { width: 1; height: 6 }
    ElegantTextField {
        id: contentField
        objectName: "ruleContent"
        width: parent.width
        minLines: 3
        maxLines: 8
        text: editor.content
        readOnly: editor.busy || !editor.canEdit
    }
    Item { width: 1; height: 12; visible: editor.errorMessage !== "" }
    AppText { objectName: "ruleError"; visible: editor.errorMessage !== ""; width: parent.width; text: editor.errorMessage; size: 12; weight: 500; color: AppTheme.errorText; wrapMode: Text.Wrap; elide: Text.ElideNone }
    Item { width: 1; height: 20; visible: editor.canEdit }
    Item {
        visible: editor.canEdit
        width: parent.width
        height: saveButton.implicitHeight
        TextActionButton {
            objectName: "ruleForget"
            anchors.verticalCenter: parent.verticalCenter
            text: "Forget"
            enabled: !editor.busy
            textColor: editor.busy ? AppTheme.txtTertiary : AppTheme.errorText
            onClicked: editor.forget()
        }
        PrimaryButton {
            id: saveButton
            objectName: "ruleSave"
            anchors.right: parent.right
            text: editor.busy ? "" : "Save"
            enabled: !editor.busy && editor.canSave(contentField.text)
            onClicked: editor.save(titleField.text, contentField.text)
            SpinnerIndicator { anchors.centerIn: parent; width: 16; height: 16; visible: editor.busy }
        }
    }
}
