import QtQuick
import App.Core
import App.Theme
import App.Views.Watching

// "Add competitor": an optional label and one channel field per platform, each cleaned up as it
// is typed (a pasted profile URL leaves the handle). "Add" is enabled once a channel holds text;
// with at least one channel added the dialog closes and the page reloads.
ElegantDialogFrame {
    id: dialog
    objectName: "competitorAddDialog"
    property alias model: form
    signal added()
    maxWidth: 520
    // Enter in the label or a channel adds, as "Add" does, once a channel holds text.
    submitReady: form.canAdd && !form.busy
    onSubmitRequested: form.submit()
    // While the adds are out neither Escape nor a tap beside it closes it: closed, the page would
    // not be read again and a refusal would be told nowhere, with what was typed gone.
    barrierDismissible: !form.busy

    CompetitorAddDialogModel {
        id: form
        onAdded: { dialog.added(); dialog.closeWith(true) }
    }

    AppText { width: parent.width; text: "Add competitor"; textStyle: "headlineSmall"; color: AppTheme.txtPrimary }
    AppText {
        width: parent.width
        wrapMode: Text.Wrap
        text: "Paste a profile URL or just the handle \u2014 fill in any channels you want to track."
        textStyle: "bodySmall"
        color: AppTheme.txtSecondary
    }
    Item { width: 1; height: 12 }
    ElegantTextField {
        id: labelField
        objectName: "competitorLabelField"
        width: parent.width
        label: "Label (optional)"
        hint: "e.g. Main rival"
        onTextChanged: form.setLabel(text)
    }
    Item { width: 1; height: 12 }
    ElegantSectionLabel { text: "Channels" }
    Item { width: 1; height: 6 }
    Repeater {
        model: form.platforms
        delegate: Column {
            id: channel
            required property var modelData
            width: parent ? parent.width : 0
            spacing: 2
            ElegantTextField {
                id: field
                objectName: "channel_" + channel.modelData.wire
                width: parent.width
                prefixText: channel.modelData.prefix
                Accessible.name: channel.modelData.wire
                onEdited: value => {
                    const cleaned = form.editChannel(channel.modelData.wire, value)
                    if (cleaned !== text) {
                        text = cleaned
                        if (editorItem) editorItem.cursorPosition = cleaned.length
                    }
                }
            }
            AppText { text: channel.modelData.example; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
            Item { width: 1; height: 6 }
        }
    }
    Item { width: 1; height: 8 }
    DialogButtonRow {
        width: parent.width
        spacing: 8
        TextActionButton {
            objectName: "competitorAddCancel"
            text: "Cancel"
            enabled: !form.busy
            anchors.verticalCenter: parent.verticalCenter
            onClicked: dialog.closeWith(false)
        }
        CleanButton {
            objectName: "competitorAddSubmit"
            text: "Add"
            enabled: form.canAdd
            isLoading: form.busy
            onClicked: form.submit()
        }
    }
}
