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
        footer: Item {
            width: rows.width
            height: sheet.picker && sheet.picker.list.isLoadingMore ? 40 : 0
            SpinnerIndicator { anchors.centerIn: parent; width: 20; height: 20; visible: parent.height > 0 }
        }
        // A tick at each row's end, as a list of choices reads; the add-members sheet keeps its
        // ticks at the start.
        delegate: CheckRow {
            id: listRow
            required property var modelData
            objectName: "listRow_" + modelData.id
            width: ListView.view.width
            checkAtEnd: true
            name: modelData.name
            line: modelData.count + (modelData.already ? " - Already added" : "")
            checked: sheet.picker ? sheet.picker.selected.indexOf(listRow.modelData.id) >= 0 : false
            onToggled: sheet.picker.toggle(listRow.modelData.id)
        }
    }
    PrimaryButton {
        objectName: "addListsButton"
        width: parent.width
        text: sheet.picker ? sheet.picker.addLabel : "Add "
        onClicked: sheet.closeWith(sheet.picker ? sheet.picker.chosen() : [])
    }
}
