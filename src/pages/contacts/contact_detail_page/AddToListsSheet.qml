import QtQuick
import App.Core
import App.Theme
import App.Views.Contacts

// "Add to Lists": the lists offered with a tick for each, the next page coming as the user nears
// the end; those the contact is in start ticked and read " - Already added". The button hands
// back the newly ticked lists, in the sheet's order.
ElegantModalSheet {
    id: sheet
    objectName: "addToListsSheet"
    dialogOnDesktop: true
    title: "Add to Lists"
    property AddToListsViewModel picker: null
    signal chosen(var ids)
    // Return on a list's row adds, as the button does; Space ticks the row.
    defaultButton: addButton

    function offer(lists) {
        picker = lists
        open()
    }
    onClosedWith: function(value) { if (value && value.length > 0) chosen(value) }

    ListView {
        id: rows
        objectName: "listsView"
        width: parent.width
        height: Math.min(contentHeight, (sheet.parent ? sheet.parent.height : 600) * 0.85 - 120)
        clip: true
        model: sheet.picker ? sheet.picker.list.rows : null
        onContentYChanged: if (sheet.picker) sheet.picker.onScroll(contentY + height, contentHeight)
        // Tab and Shift+Tab go list by list in the sheet's order, those scrolled away too.
        ListRowSteps { id: steps; list: rows }
        // The spinner while the next page comes; a next page that failed says so with Retry, as the
        // lists after it are otherwise out of reach with no word.
        footer: LoadMoreFooter {
            width: rows.width
            controller: sheet.picker ? sheet.picker.list : null
            failedText: "Couldn't load more lists"
            Keys.onBacktabPressed: (event) => steps.step(rows.count, -1, event)
        }
        // A tick at each row's end, as a list of choices reads; the add-members sheet keeps its
        // ticks at the start.
        delegate: CheckRow {
            id: listRow
            required property var modelData
            required property int index
            objectName: "listRow_" + modelData.id
            width: ListView.view.width
            checkAtEnd: true
            name: modelData.name
            line: modelData.count + (modelData.already ? " - Already added" : "")
            checked: sheet.picker ? sheet.picker.selected.indexOf(listRow.modelData.id) >= 0 : false
            onToggled: sheet.picker.toggle(listRow.modelData.id)
            Keys.onTabPressed: (event) => steps.step(listRow.index, 1, event)
            Keys.onBacktabPressed: (event) => steps.step(listRow.index, -1, event)
        }
    }
    PrimaryButton {
        id: addButton
        objectName: "addListsButton"
        width: parent.width
        text: sheet.picker ? sheet.picker.addLabel : "Add "
        Keys.onBacktabPressed: (event) => steps.enterFromBelow(event)
        onClicked: sheet.closeWith(sheet.picker ? sheet.picker.chosen() : [])
    }
}
