import QtQuick
import App.Theme

// A labelled choice: the current label in a dropdown that opens the choices; locked, it is drawn
// in the tertiary colour and says why on hover.
Column {
    id: field
    property string label
    property var items: []   // {value, label}
    property string value
    property bool locked: false
    property string lockText
    property string supportingText
    signal chosen(string value)
    readonly property string shownLabel: {
        for (let i = 0; i < items.length; ++i)
            if (items[i].value === value) return items[i].label
        return value
    }
    spacing: 6
    AppText { text: field.label; textStyle: "labelMedium"; weight: 600; color: AppTheme.txtSecondary }
    Item {
        width: parent.width
        height: button.implicitHeight
        ElegantDropdownButton {
            id: button
            objectName: field.objectName + "Button"
            width: parent.width
            label: field.shownLabel
            enabled: !field.locked
            opacity: field.locked ? 0.7 : 1
            onClicked: { menu.anchor = button; menu.open() }
        }
        HoverHandler { id: lockHover; enabled: field.locked }
        AppToolTip { objectName: field.objectName + "LockTip"; text: field.lockText; visible: field.locked && lockHover.hovered }
    }
    AppText {
        visible: field.supportingText.length > 0
        width: parent.width
        text: field.supportingText
        textStyle: "labelSmall"
        wrapMode: Text.WordWrap
        color: AppTheme.txtTertiary
    }
    ElegantPopup {
        id: menu
        objectName: field.objectName + "Menu"
        menuWidth: Math.max(220, button.width)
        items: field.items.map(i => ({ value: i.value, label: i.label, selected: i.value === field.value }))
        onSelected: value => field.chosen(value)
    }
}
