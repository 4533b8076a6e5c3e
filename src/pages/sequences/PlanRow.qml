import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One follow-up plan: a tap (or Enter) opens it; its name, status chip and "Manage" menu, the
// description and its touches and people.
ElegantCard {
    id: row
    property var entry: ({})
    property bool actionsEnabled: true
    readonly property var menuItems: entry.menu || []
    signal opened()
    signal chosen(string action)
    // The list's steps and the row's place in it: the card and "Manage" hand over Tab and Shift+Tab,
    // so the list goes row by row, the rows scrolled away too, through each row's stops.
    property ListRowSteps steps: null
    property int rowIndex: -1
    objectName: "planRow_" + (entry.id || "")
    tappable: true
    activeFocusOnTab: true
    spacing: 6
    Accessible.role: Accessible.Button
    Accessible.name: entry.name || ""
    onTapped: row.opened()
    Keys.onReturnPressed: row.opened()
    Keys.onEnterPressed: row.opened()
    Keys.onTabPressed: (event) => row.steps ? row.steps.step(row.rowIndex, 1, event) : event.accepted = false
    Keys.onBacktabPressed: (event) => row.steps ? row.steps.step(row.rowIndex, -1, event) : event.accepted = false
    // Over the card, not in its column of content (see ElegantCard).
    FocusRing { parent: row; control: row; ringRadius: 6 }

    Row {
        width: parent.width
        spacing: 8
        AppText {
            objectName: "planName"
            width: parent.width - chip.width - manage.width - 16
            text: row.entry.name || ""
            weight: 700
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: AppTheme.txtPrimary
        }
        ElegantToneChip { id: chip; objectName: "statusChip"; anchors.verticalCenter: parent.verticalCenter; label: row.entry.statusLabel || ""; tone: row.entry.statusTone || "neutral" }
        TopBarIconButton {
            id: manage
            objectName: "manageButton"
            svgAsset: "assets/icons/ui_more.svg"
            tip: "Manage"
            // Nothing to offer (a finished enrolment, or a member who may not change plans): no menu.
            visible: row.menuItems.length > 0
            active: row.actionsEnabled
            onClicked: if (row.menuItems.length > 0) menu.open()
            Keys.onTabPressed: (event) => row.steps ? row.steps.step(row.rowIndex, 1, event) : event.accepted = false
            Keys.onBacktabPressed: (event) => row.steps ? row.steps.step(row.rowIndex, -1, event) : event.accepted = false
        }
    }
    AppText {
        objectName: "planDescription"
        visible: text !== ""
        width: parent.width
        text: row.entry.description || ""
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        color: AppTheme.txtSecondary
    }
    AppText { objectName: "planSize"; width: parent.width; text: row.entry.size || ""; textStyle: "labelSmall"; color: AppTheme.txtTertiary }

    ElegantPopup {
        id: menu
        objectName: "manageMenu"
        anchor: manage
        align: "end"
        menuWidth: 180
        items: row.menuItems
        onSelected: (value) => row.chosen(value)
    }
}
