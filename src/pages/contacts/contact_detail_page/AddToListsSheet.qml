import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// "Add to Lists": the lists offered with a tick for each; those the contact is in start ticked
// and read " - Already added". The button hands back the newly ticked lists, in the sheet's order.
ElegantModalSheet {
    id: sheet
    objectName: "addToListsSheet"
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
        delegate: CheckBox {
            id: box
            required property var modelData
            objectName: "listRow_" + modelData.id
            width: ListView.view.width
            checked: sheet.selected[modelData.id] === true
            onToggled: {
                const s = Object.assign({}, sheet.selected)
                if (checked) s[modelData.id] = true
                else delete s[modelData.id]
                sheet.selected = s
            }
            contentItem: Column {
                leftPadding: box.indicator.width + 8
                AppText { text: box.modelData.name; weight: 700; color: AppTheme.txtPrimary }
                AppText { text: box.modelData.count + (box.modelData.already ? " - Already added" : ""); textStyle: "labelSmall"; color: AppTheme.txtSecondary }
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
