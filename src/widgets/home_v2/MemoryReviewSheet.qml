import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// "Keep this?": one memory captured from a chat, kept as it is, kept edited, or discarded.
// closedWith("approved" | "rejected") after a decision the service took; null when the sheet
// was closed without one. A member who may not manage the memory reads it without the buttons.
// Escape with an edit typed asks whether to save it first.
ElegantModalSheet {
    id: sheet
    objectName: "memoryReviewSheet"
    // A centred dialog on the desktop, a bottom sheet on a narrow window.
    dialogOnDesktop: true
    property alias model: review
    title: "Keep this?"
    scrollable: true
    onAboutToHide: review.dismiss()
    // The keys start on Save, the sheet's answer, as a dialog's default button: Return keeps the
    // memory at once, and opened from the keys it shows its ring.
    firstField: review.canDecide ? saveButton : null
    // Typed into while editing, Escape asks before an edit goes: Save keeps the memory as edited,
    // Discard closes the sheet with the capture as it was, Cancel stays with the edit. While a
    // decision is on its way the sheet stays: it closes with it, and the row leaves its tile.
    closePolicy: review.busy || (review.editing && typedInto) ? T.Popup.NoAutoClose
                 : typedInto ? T.Popup.CloseOnEscape : T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    function leave() {
        if (!review.busy)
            leaveQuestion.leave(review.hasUnsavedEdit(editor.text))
    }
    Shortcut {
        sequence: StandardKey.Cancel
        enabled: sheet.opened && review.editing && sheet.typedInto
        onActivated: sheet.leave()
    }
    // Stayed: the keys go back into the memory's text, the one field there is.
    LeaveQuestion {
        id: leaveQuestion
        keysWithoutTyping: editor
        keysBackAfterSave: false
        onSaveChosen: review.save(editor.text)
        onLeaveChosen: sheet.close()
    }

    MemoryReviewSheetModel {
        id: review
        onDecided: function(result) { sheet.closeWith(result) }
    }

    AppText { objectName: "memoryCaption"; width: parent.width; text: review.caption; size: 12; weight: 500; color: AppTheme.txtSecondary }
    Item { width: 1; height: 8 }
    AppText { width: parent.width; text: review.title; size: 14; weight: 600; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; elide: Text.ElideNone }
    Item { width: 1; height: 12 }
    AppText {
        objectName: "memoryText"
        visible: !review.editing
        width: parent.width
        text: review.capturedText
        size: 16; lineHeightFactor: 1.4; color: AppTheme.txtPrimary
        wrapMode: Text.Wrap; elide: Text.ElideNone
    }
    Rectangle {
        visible: review.editing
        width: parent.width
        height: Math.max(editor.implicitHeight, 3 * 22 + 24)
        radius: 6
        color: AppTheme.bgCard
        border.width: 1
        border.color: editor.activeFocus ? AppTheme.accent : AppTheme.bdrNeutral
        AppTextArea {
            id: editor
            objectName: "memoryEditor"
            anchors.fill: parent
            padding: 12
            text: review.capturedText
            maxLength: review.textLimit
            enabled: !review.busy
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            font.family: AppTheme.fontFamily
            font.pixelSize: 16
            color: AppTheme.txtPrimary
            background: null
            Accessible.name: "Memory"
        }
        onVisibleChanged: if (visible) editor.forceActiveFocus()
    }
    Item { width: 1; height: 4; visible: memoryCount.visible }
    TextAreaCounter {
        id: memoryCount
        objectName: "memoryCount"
        visible: review.editing && limited
        width: parent.width
        area: editor
    }
    Item { width: 1; height: 12; visible: review.error !== "" }
    AppText { objectName: "memoryError"; visible: review.error !== ""; width: parent.width; text: review.error; size: 12; weight: 500; color: "#CA5D00"; wrapMode: Text.Wrap; elide: Text.ElideNone }
    Item { width: 1; height: 20; visible: review.canDecide }
    Item {
        visible: review.canDecide
        width: parent.width
        height: saveButton.implicitHeight
        TextActionButton {
            objectName: "memoryDiscard"
            visible: review.canDecide
            anchors.verticalCenter: parent.verticalCenter
            text: "Discard"
            enabled: !review.busy
            textColor: review.busy ? AppTheme.txtSecondary : AppTheme.txtPrimary
            hoverColor: "#0AD85548"
            pressedColor: "#1FD85548"
            onClicked: review.discard()
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            TextActionButton {
                objectName: "memoryEdit"
                visible: review.canDecide
                anchors.verticalCenter: parent.verticalCenter
                text: review.editing ? "Cancel" : "Edit"
                enabled: !review.busy
                textColor: review.busy ? AppTheme.txtSecondary : AppTheme.txtPrimary
                onClicked: review.toggleEditing()
            }
            PrimaryButton {
                id: saveButton
                objectName: "memorySave"
                visible: review.canDecide
                text: review.busy ? "" : (review.editing ? "Save edits" : "Save")
                enabled: !review.busy
                onClicked: review.save(editor.text)
                SpinnerIndicator { anchors.centerIn: parent; visible: review.busy; width: 16; height: 16; color: "white" }
            }
        }
    }
}
