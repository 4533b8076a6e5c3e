import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Contacts

// "Add members": contacts to tick, searched and paged; "Add (N)" hands back the ticked ids in
// the order they were ticked, "Cancel" an empty list. Each opening starts afresh: an empty search
// over every contact, nothing ticked.
ElegantModalSheet {
    id: sheet
    objectName: "addMembersSheet"
    dialogOnDesktop: true
    property AddMembersViewModel picker: null
    signal chosen(var ids)
    // Return on a person's row adds the ticked people, as the button does; Space ticks the row.
    defaultButton: addButton
    onAboutToShow: {
        // The field outlives the picker: a search left in it would stand over an unsearched list.
        search.text = ""
        picker = pickerComponent.createObject(sheet)
        picker.start()
    }
    // The sheet opens with the keys in its search, so a name typed at once looks for that person.
    firstField: search
    onClosedWith: function(value) {
        if (value && value.length > 0) chosen(value)
        if (picker) { picker.destroy(); picker = null }
    }
    Component { id: pickerComponent; AddMembersViewModel {} }

    Item {
        width: parent.width
        height: 36
        AppText { anchors.verticalCenter: parent.verticalCenter; text: "Add members"; textStyle: "titleMedium"; weight: 600; color: AppTheme.txtPrimary }
        TextActionButton { objectName: "cancelMembers"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: "Cancel"; onClicked: sheet.closeWith([]) }
    }
    PageSearchField {
        id: search
        objectName: "peopleSearch"
        width: parent.width
        hintText: "Search people\u2026"
        onTextEdited: function(text) { if (sheet.picker) sheet.picker.searchEdited(text) }
        onCleared: if (sheet.picker) sheet.picker.searchCleared()
    }
    Item {
        width: parent.width
        height: (sheet.parent ? sheet.parent.height : 700) * 0.85 - 180
        readonly property var state: sheet.picker ? sheet.picker.list.state : "loading"
        SpinnerIndicator { anchors.centerIn: parent; width: 28; height: 28; visible: !sheet.picker || (sheet.picker.list.state === "loading" && sheet.picker.list.count === 0) }
        AppText { anchors.centerIn: parent; visible: !!sheet.picker && sheet.picker.list.hasError; text: sheet.picker ? sheet.picker.list.errorText : ""; color: AppTheme.txtSecondary }
        AppText { objectName: "noPeople"; anchors.centerIn: parent; visible: !!sheet.picker && sheet.picker.list.state === "loaded" && sheet.picker.list.count === 0; text: sheet.picker ? sheet.picker.emptyText : ""; color: AppTheme.txtSecondary }
        ListView {
            id: people
            objectName: "peopleList"
            anchors.fill: parent
            clip: true
            visible: !!sheet.picker && !sheet.picker.list.hasError && sheet.picker.list.count > 0
            model: sheet.picker ? sheet.picker.list.rows : null
            onContentYChanged: if (sheet.picker) sheet.picker.onScroll(contentY + height, contentHeight)
            // Tab and Shift+Tab go person by person in the list's order, those scrolled away too.
            ListRowSteps { id: steps; list: people }
            // A next page that failed says so with Retry: the people after it are otherwise out of
            // reach with no word.
            footer: LoadMoreFooter {
                width: people.width
                controller: sheet.picker ? sheet.picker.list : null
                failedText: "Couldn't load more people"
                Keys.onBacktabPressed: (event) => steps.step(people.count, -1, event)
            }
            delegate: CheckRow {
                id: personRow
                required property var modelData
                required property int index
                objectName: "person_" + modelData.id
                width: people.width
                name: modelData.name
                line: modelData.line
                checked: sheet.picker ? sheet.picker.selected.indexOf(modelData.id) >= 0 : false
                onToggled: sheet.picker.toggle(modelData.id)
                Keys.onTabPressed: (event) => steps.step(personRow.index, 1, event)
                Keys.onBacktabPressed: (event) => steps.step(personRow.index, -1, event)
            }
        }
    }
    PrimaryButton {
        id: addButton
        objectName: "addMembersConfirm"
        width: parent.width
        enabled: !!sheet.picker && sheet.picker.selected.length > 0
        text: sheet.picker ? sheet.picker.addLabel : "Add"
        Keys.onBacktabPressed: (event) => steps.enterFromBelow(event)
        onClicked: sheet.closeWith(sheet.picker.selected)
    }
}
