import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// "Assign to": "Unassigned", then the team's members; a row closes the sheet with its choice.
ElegantModalSheet {
    id: sheet
    objectName: "assigneeSheet"
    // A centred dialog on the desktop, a bottom sheet on a narrow window.
    dialogOnDesktop: true
    property string taskId: ""
    property var members: []
    signal chosen(string userId)
    title: "Assign to"
    scrollable: true
    rowKeys: true
    onClosedWith: value => { if (value !== null && value !== undefined) sheet.chosen(value) }

    PersonRow { objectName: "assignUnassigned"; label: "Unassigned"; initial: ""; onClicked: sheet.closeWith("") }
    ElegantDivider { width: parent.width }
    // The members' rows are made the first time the sheet opens, not with the page and again for
    // each load's members.
    Repeater {
        model: sheet.everOpened ? sheet.members : []
        delegate: PersonRow {
            required property var modelData
            objectName: "assign_" + modelData.id
            label: modelData.name && modelData.name.length > 0 ? modelData.name : "Unknown"
            initial: modelData.initial
            onClicked: sheet.closeWith(modelData.id)
        }
    }

    component PersonRow: AbstractButton {
        id: row
        property string label: ""
        property string initial: ""
        width: parent ? parent.width : 300
        height: 44
        focusPolicy: Qt.StrongFocus
        Accessible.name: label
        background: Rectangle { radius: 8; color: row.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : "transparent"; FocusRing { control: row; ringRadius: 8 } }
        contentItem: Row {
            spacing: 10
            leftPadding: 8
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 28; height: 28; radius: 14
                color: row.initial.length > 0 ? Qt.rgba(0x6A / 255, 0x3D / 255, 0x94 / 255, 0.15) : AppTheme.bdrLight
                AppText { anchors.centerIn: parent; visible: row.initial.length > 0; text: row.initial; weight: 600; color: AppTheme.accentTextFor(AppTheme.isDark, "#6A3D94") }
                SvgIcon { anchors.centerIn: parent; visible: row.initial.length === 0; width: 14; height: 14; source: "assets/icons/ui_person.svg"; color: AppTheme.txtSecondary }
            }
            AppText { anchors.verticalCenter: parent.verticalCenter; text: row.label; color: AppTheme.txtPrimary }
        }
    }
}
