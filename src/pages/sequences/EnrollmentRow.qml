import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One person on a plan: name (and e-mail when it adds something), status chip and "Manage" menu
// (none once stopped or done), then the step and stage, then when the next and last messages go.
ElegantCard {
    id: row
    property var entry: ({})
    property bool actionsEnabled: true
    readonly property var menuItems: entry.menu || []
    signal chosen(string action)
    objectName: "enrollmentRow_" + (entry.id || "")
    spacing: 4

    Row {
        width: parent.width
        spacing: 8
        Column {
            width: parent.width - chip.width - manage.width - 16
            AppText { objectName: "contactName"; width: parent.width; text: row.entry.name || ""; weight: 700; elide: Text.ElideRight; color: AppTheme.txtPrimary }
            AppText { objectName: "contactEmail"; visible: text !== ""; width: parent.width; text: row.entry.email || ""; elide: Text.ElideRight; color: AppTheme.txtSecondary }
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
        }
    }
    AppText { objectName: "progressLine"; visible: text !== ""; width: parent.width; text: row.entry.progress || ""; color: AppTheme.txtSecondary }
    AppText { objectName: "timingLine"; visible: text !== ""; width: parent.width; text: row.entry.timing || ""; textStyle: "labelSmall"; color: AppTheme.txtTertiary }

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
