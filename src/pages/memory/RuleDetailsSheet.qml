import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Memory

// "Rule details": a kept rule's title and text, saved back or forgotten. closedWith(true) after
// either; null when closed without one. A member who may not manage notes reads the rule only:
// the fields are read-only and there is neither Save nor Forget.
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
    // Enter in the title saves, as "Save" does (the title may stay blank, the rule's text may
    // not); in the rule's text it starts a new line.
    submitReady: !editor.busy && editor.canSave(contentField.text)
    onSubmitRequested: editor.save(titleField.text, contentField.text)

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
    AppText { objectName: "ruleError"; visible: editor.errorMessage !== ""; width: parent.width; text: editor.errorMessage; size: 12; weight: 500; color: AppTheme.error; wrapMode: Text.Wrap; elide: Text.ElideNone }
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
            textColor: editor.busy ? AppTheme.txtTertiary : AppTheme.error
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
