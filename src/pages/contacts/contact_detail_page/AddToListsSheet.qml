import QtQuick
import App.Core
import App.Theme
import App.Views.Contacts

// "Add to Lists": the lists offered with a tick for each; those the contact is in start ticked
// and read " - Already added". The button hands back the newly ticked lists, in the sheet's order.
ElegantModalSheet {
    id: sheet
    objectName: "addToListsSheet"
    dialogOnDesktop: true
    title: "Add to Lists"
    property var lists: []
    property var selected: ({})
    signal chosen(var ids)

    function offer(rows) {
        lists = rows
        const s = {}
        for (const l of rows) if (l.already) s[l.id] = true
        selected = s
        open()
    }
    function newIds() {
        const out = []
        for (const l of lists) if (selected[l.id] && !l.already) out.push(l.id)
        return out
    }
    onClosedWith: function(value) { if (value && value.length > 0) chosen(value) }

    ListView {
        width: parent.width
        height: Math.min(contentHeight, (sheet.parent ? sheet.parent.height : 600) * 0.85 - 120)
        clip: true
        model: sheet.lists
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
            checked: sheet.selected[listRow.modelData.id] === true
            onToggled: {
                const s = Object.assign({}, sheet.selected)
                if (checked) s[listRow.modelData.id] = true
                else delete s[listRow.modelData.id]
                sheet.selected = s
            }
        }
    }
    PrimaryButton {
        objectName: "addListsButton"
        width: parent.width
        readonly property int fresh: sheet.newIds().length
        text: "Add " + (fresh > 0 ? "(" + fresh + ")" : "")
        onClicked: sheet.closeWith(sheet.newIds())
    }
}
