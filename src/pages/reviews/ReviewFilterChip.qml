import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// One filter of the reviews list: a neutral chip, filled while its filter is set, that opens its
// menu of choices below itself.
AbstractButton {
    id: chip
    property string label
    property bool active: false
    property var entries: []
    property real menuWidth: 200
    signal chosen(var value)

    height: 32
    width: chipBody.implicitWidth
    activeFocusOnTab: true
    Accessible.name: label
    onClicked: menuPopup.open()

    contentItem: Item {}
    background: Item {
        // The chip is shorter than its press area: it sits in the middle of it, and the keys'
        // ring goes round the chip itself rather than round the taller area.
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: chipBody.width
            height: chipBody.height
            ElegantToneChip {
                id: chipBody
                objectName: "chipBody"
                label: chip.label
                trailingIcon: "assets/icons/ui_chevron_down.svg"
                tone: "neutral"
                filled: chip.active
            }
            FocusRing { control: chip; ringRadius: chipBody.radius + 4 }
        }
    }

    // The theme's menu under the chip: it takes the keys while open (arrows, Return, Escape) and
    // gives them back to the chip when it closes.
    ElegantPopup {
        id: menuPopup
        objectName: chip.objectName + "Menu"
        anchor: chip
        menuWidth: chip.menuWidth
        items: chip.entries
        onSelected: (value) => chip.chosen(value)
    }
}
