import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// "Adjust budget": a new daily budget or lifetime cap for one campaign. The field takes digits
// and "." only; the change goes through the app-wide view model, which toasts the outcome once
// the list has reloaded; the dialog closes when the change is made, and stays open with the
// amount typed when it is not.
ElegantDialogFrame {
    id: dialog
    objectName: "budgetDialog"
    property var campaign: ({})
    property AdsViewModel vm: AppScope.ads
    property string type: "DAILY"
    onSubmitRequested: dialog.save()
    submitReady: !dialog.saving
    property bool saving: false
    property string error: ""
    readonly property string platformLabel: campaign.platformLabel || "Meta"
    maxWidth: 420
    barrierDismissible: !saving

    function save() {
        if (saving)
            return
        error = dialog.vm.budgetError(amount.text)
        if (error.length > 0)
            return
        saving = true
        vm.saveBudget(campaign, type, amount.text)
    }

    Connections {
        target: dialog.vm
        function onChangeDone(key, ok) {
            if (!dialog.saving || key !== dialog.vm.actionKeyOf(dialog.campaign))
                return
            // A refused or unanswered change keeps the dialog open with what was entered, so the
            // user can send it again; the view model's toast says what went wrong.
            if (ok)
                dialog.closeWith(ok)
            else
                dialog.saving = false
        }
    }

    Column {
        width: parent ? parent.width : 380
        spacing: 14
        AppText { objectName: "dialogTitle"; text: "Adjust budget"; textStyle: "titleMedium"; weight: 600 }
        AppText {
            width: parent.width
            wrapMode: Text.Wrap
            color: AppTheme.txtSecondary
            text: dialog.campaign.name ? "I'll update \"" + dialog.campaign.name + "\" on " + dialog.platformLabel + "."
                                       : "I'll update the budget on " + dialog.platformLabel + "."
        }
        AppText { text: "Amount"; weight: 600 }
        ElegantTextField {
            id: amount
            objectName: "amountField"
            width: parent.width
            hint: "0"
            prefixText: dialog.vm.currencyHintOf(dialog.campaign)
            errorText: dialog.error
            readOnly: dialog.saving
            onEdited: function(value) {
                const kept = dialog.vm.amountTyped(value)
                if (kept !== value) {
                    // The caret stays where the dropped character was typed.
                    const caret = Math.max(0, amount.editorItem.cursorPosition - (value.length - kept.length))
                    amount.text = kept
                    amount.editorItem.cursorPosition = Math.min(caret, kept.length)
                }
                dialog.error = ""
            }
        }
        AppText { text: "Cadence"; weight: 600 }
        ElegantSegmentedControl {
            objectName: "cadence"
            width: parent.width
            enabled: !dialog.saving
            options: [{ value: "DAILY", label: "Daily" }, { value: "LIFETIME", label: "Lifetime cap" }]
            selected: dialog.type
            onChanged: function(value) { dialog.type = value }
        }
        Row {
            spacing: 12
            anchors.right: parent.right
            TextActionButton { objectName: "cancelButton"; text: "Cancel"; enabled: !dialog.saving; onClicked: dialog.closeWith(null) }
            PrimaryButton { objectName: "saveButton"; text: dialog.saving ? "" : "Save"; enabled: !dialog.saving; onClicked: dialog.save()
                SpinnerIndicator { anchors.centerIn: parent; width: 16; height: 16; visible: dialog.saving } }
        }
    }
}
