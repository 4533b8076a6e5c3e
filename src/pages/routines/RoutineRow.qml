import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One check-in: its name, status chip and "Manage" menu; the description, the schedule with the
// last run, and a note when the last run did not finish.
ElegantCard {
    id: row
    property var entry: ({})
    property bool actionsEnabled: true
    signal chosen(string action)
    // The list's steps and the row's place in it, to which "Manage" hands Tab and Shift+Tab: the
    // list then goes row by row, the rows scrolled away too.
    property ListRowSteps steps: null
    property int rowIndex: -1
    objectName: "routineRow_" + (entry.id || "")
    spacing: 6

    Row {
        width: parent.width
        spacing: 8
        AppText {
            objectName: "routineName"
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
            // Nothing to offer (a member who may not change check-ins): no menu.
            visible: (row.entry.menu || []).length > 0
            active: row.actionsEnabled
            onClicked: if ((row.entry.menu || []).length > 0) menu.open()
            Keys.onTabPressed: (event) => row.steps ? row.steps.step(row.rowIndex, 1, event) : event.accepted = false
            Keys.onBacktabPressed: (event) => row.steps ? row.steps.step(row.rowIndex, -1, event) : event.accepted = false
        }
    }
    AppText {
        objectName: "routineDescription"
        visible: text !== ""
        width: parent.width
        text: row.entry.description || ""
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        color: AppTheme.txtSecondary
    }
    AppText { objectName: "routineSchedule"; width: parent.width; text: row.entry.schedule || ""; wrapMode: Text.Wrap; color: AppTheme.txtSecondary }
    AppText {
        objectName: "routineFailedNote"
        visible: row.entry.failedLastRun === true
        width: parent.width
        text: "Last time it didn't finish. I'll try again on the next run."
        textStyle: "labelSmall"
        italic: true
        wrapMode: Text.Wrap
        color: AppTheme.toneColor("warning")
    }

    ElegantPopup {
        id: menu
        objectName: "manageMenu"
        anchor: manage
        align: "end"
        menuWidth: 180
        items: row.entry.menu || []
        onSelected: (value) => row.chosen(value)
    }
}
