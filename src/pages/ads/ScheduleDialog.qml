import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// "Change schedule": a new start, end or both for one campaign; only the dates set are sent.
ElegantDialogFrame {
    id: dialog
    objectName: "scheduleDialog"
    property var campaign: ({})
    property AdsViewModel vm: AppScope.ads
    property var start: null
    property var end: null
    property bool saving: false
    property string error: ""
    readonly property string platformLabel: campaign.platformLabel || "Meta"
    maxWidth: 460
    barrierDismissible: !saving
    // Return saves, as "Save" does.
    onSubmitRequested: dialog.save()
    submitReady: !dialog.saving

    function fmt(d) { return d ? Qt.formatDate(d, "MMM d, yyyy") : "" }
    function today() { const t = UiLogic.now(); return new Date(t.getFullYear(), t.getMonth(), t.getDate()) }
    function addDays(d, n) { return new Date(d.getFullYear(), d.getMonth(), d.getDate() + n) }

    function pickStart() {
        picker.which = "start"
        picker.heading = "Pick a start date"
        picker.firstDate = addDays(today(), -365)
        picker.lastDate = addDays(today(), 1825)
        picker.initialDate = start || today()
        picker.open()
    }
    function pickEnd() {
        picker.which = "end"
        picker.heading = "Pick an end date"
        const first = start || today()
        picker.firstDate = first
        picker.lastDate = addDays(today(), 1825)
        let initial = end || start || today()
        if (initial < first)
            initial = first
        picker.initialDate = initial
        picker.open()
    }
    function save() {
        if (saving)
            return
        error = dialog.vm.scheduleError(start, end)
        if (error.length > 0)
            return
        saving = true
        vm.saveSchedule(campaign, start, end)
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

    ElegantDatePicker {
        id: picker
        property string which: "start"
        onAnswered: function(day) {
            if (!day)
                return
            if (which === "start") {
                dialog.start = day
                if (dialog.end && dialog.end < day)
                    dialog.end = null
            } else {
                dialog.end = day
            }
            dialog.error = ""
        }
    }

    component DateField: Row {
        id: field
        property string label
        property var date: null
        property bool canClear: false
        signal tapped()
        signal cleared()
        spacing: 10
        AppText { width: 60; height: 40; text: field.label; weight: 600 }
        AbstractButton {
            id: box
            objectName: "dateField_" + field.label
            width: 240
            height: 40
            enabled: !dialog.saving
            activeFocusOnTab: true
            Accessible.name: field.label
            onClicked: field.tapped()
            background: Rectangle {
                radius: 8
                color: AppTheme.bgCard
                border.width: 1
                border.color: AppTheme.bdrLight
                FocusRing { control: box; ringRadius: 8 }
            }
            contentItem: Row {
                leftPadding: 10
                spacing: 8
                SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/ui_calendar.svg"; color: AppTheme.txtSecondary }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: field.date ? dialog.fmt(field.date) : "Pick a date"
                    color: field.date ? AppTheme.txtPrimary : "#7D8590"
                }
            }
        }
        ShellIconButton {
            objectName: "clear_" + field.label
            anchors.verticalCenter: parent.verticalCenter
            visible: field.canClear && !!field.date && !dialog.saving
            svgAsset: "assets/icons/ui_close.svg"
            iconSize: 14
            tip: "Clear"
            Accessible.name: "Clear " + field.label
            onClicked: field.cleared()
        }
    }

    Column {
        width: parent ? parent.width : 400
        spacing: 14
        AppText { objectName: "dialogTitle"; text: "Change schedule"; textStyle: "titleMedium"; weight: 600 }
        AppText {
            width: parent.width
            wrapMode: Text.Wrap
            color: AppTheme.txtSecondary
            text: (dialog.campaign.name ? "I'll change the run window on \"" + dialog.campaign.name + "\" (" + dialog.platformLabel + ")"
                                        : "I'll change the run window on " + dialog.platformLabel)
                  + ". Either date is optional — set whichever you want me to update."
        }
        DateField { label: "Starts"; date: dialog.start; canClear: true; onTapped: dialog.pickStart(); onCleared: dialog.start = null }
        DateField { label: "Ends"; date: dialog.end; canClear: true; onTapped: dialog.pickEnd(); onCleared: dialog.end = null }
        AppText { objectName: "scheduleError"; visible: dialog.error.length > 0; width: parent.width; wrapMode: Text.Wrap; text: dialog.error; color: AppTheme.toneColor("critical") }
        Row {
            spacing: 12
            anchors.right: parent.right
            TextActionButton { objectName: "cancelButton"; text: "Cancel"; enabled: !dialog.saving; onClicked: dialog.closeWith(null) }
            PrimaryButton { objectName: "saveButton"; text: dialog.saving ? "" : "Save"; enabled: !dialog.saving; onClicked: dialog.save()
                SpinnerIndicator { anchors.centerIn: parent; width: 16; height: 16; visible: dialog.saving } }
        }
    }
}
