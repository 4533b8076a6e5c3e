import QtQuick
import App.Core
import App.Theme
import App.Views.Watching

// "Pick a constituency": the catalogue searched by country, state, level and name (the name 300 ms
// after the last key); a result adds that constituency. "Don't see it? Add custom" switches to a
// typed constituency ("Add a constituency"), added with the category REGION.
ElegantDialogFrame {
    id: dialog
    objectName: "constituencyPicker"
    property bool customMode: false
    maxWidth: 520

    OperatesAddDialogModel {
        id: form
        category: "REGION"
        onAdded: dialog.closeWith(true)
    }
    onOpened: form.search()
    // While an add is out neither Escape nor a tap beside it closes it: closed, a refusal would be
    // told nowhere, with the constituency typed gone.
    barrierDismissible: !form.busy

    AppText { width: parent.width; text: dialog.customMode ? "Add a constituency" : "Pick a constituency"; textStyle: "headlineSmall"; color: AppTheme.txtPrimary }
    Item { width: 1; height: 12 }

    Column {
        visible: !dialog.customMode
        width: parent.width
        spacing: 8
        Row {
            width: parent.width
            spacing: 8
            ElegantSegmentedControl {
                id: countryChoice
                objectName: "countryChoice"
                anchors.verticalCenter: parent.verticalCenter
                Accessible.name: "Country"
                options: [{ value: "IN", label: "India" }, { value: "US", label: "USA" }]
                selected: form.country
                onChanged: value => { stateField.text = ""; levelField.text = ""; form.setCountry(value) }
            }
            ElegantTextField {
                id: stateField
                objectName: "stateField"
                width: (parent.width - countryChoice.width - 16) / 2
                label: "State (optional)"
                onSubmitted: value => form.submitState(value)
            }
            ElegantTextField {
                id: levelField
                objectName: "levelField"
                width: (parent.width - countryChoice.width - 16) / 2
                label: "Level (optional)"
                onSubmitted: value => form.submitLevel(value)
            }
        }
        ElegantTextField {
            objectName: "searchField"
            width: parent.width
            hint: "Search by name"
            prefixIcon: "assets/icons/ui_search.svg"
            onEdited: value => form.setQuery(value)
        }
        Item {
            width: parent.width
            height: 280
            SpinnerIndicator { visible: form.searching; anchors.centerIn: parent }
            FriendlyErrorView {
                objectName: "searchFailed"
                visible: !form.searching && form.searchFailed
                anchors.centerIn: parent
                width: parent.width
                sideInset: 0
                title: form.refused ? form.refusalTitle : "The search failed"
                message: form.refused ? form.errorMessage : "I couldn't search the catalogue just now. Please try again."
                cta: form.refused ? "none" : "retry"
                onRetry: form.search()
            }
            AppText {
                objectName: "noMatches"
                visible: !form.searching && !form.searchFailed && form.results.length === 0
                anchors.centerIn: parent
                text: "No matches yet \u2014 try a different state or term."
                color: AppTheme.txtSecondary
            }
            ListView {
                id: results
                objectName: "pickerResults"
                visible: !form.searching && !form.searchFailed && form.results.length > 0
                anchors.fill: parent
                clip: true
                spacing: 4
                model: form.results
                delegate: ElegantCard {
                    required property var modelData
                    required property int index
                    objectName: "result_" + index
                    width: results.width
                    padding: 10
                    tappable: true
                    onTapped: form.pick(modelData.id)
                    AppText { text: modelData.name; textFormat: Text.PlainText; weight: 600; color: AppTheme.txtPrimary }
                    AppText { visible: modelData.line !== ""; text: modelData.line; textFormat: Text.PlainText; textStyle: "bodySmall"; color: AppTheme.txtTertiary }
                }
            }
        }
    }

    Column {
        visible: dialog.customMode
        width: parent.width
        spacing: 8
        AppText { width: parent.width; wrapMode: Text.Wrap; text: "I'll watch this as a custom constituency. You can rename it any time."; color: AppTheme.txtSecondary }
        ElegantTextField {
            id: customField
            objectName: "customField"
            width: parent.width
            label: "Constituency name"
            onSubmitted: value => form.addCustom(value)
        }
        TextActionButton { objectName: "backToSearch"; text: "Back to search"; textColor: AppTheme.accent; onClicked: dialog.customMode = false }
    }

    Item { width: 1; height: 12 }
    DialogButtonRow {
        width: parent.width
        spacing: 8
        TextActionButton {
            objectName: "addCustomMode"
            visible: !dialog.customMode
            text: "Don't see it? Add custom"
            textColor: AppTheme.accent
            anchors.verticalCenter: parent.verticalCenter
            onClicked: { dialog.customMode = true; customField.editorItem.forceActiveFocus() }
        }
        TextActionButton { objectName: "pickerCancel"; text: "Cancel"; enabled: !form.busy; anchors.verticalCenter: parent.verticalCenter; onClicked: dialog.closeWith(false) }
        CleanButton {
            objectName: "customAdd"
            visible: dialog.customMode
            text: form.busy ? "Adding\u2026" : "Add"
            enabled: !form.busy
            onClicked: form.addCustom(customField.text)
        }
    }
}
