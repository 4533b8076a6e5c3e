import QtQuick
import App.Theme

// One template: its name (the whole name on hover), language and category, the status chip and
// the menu of what can be done with it (none for a member who may not manage the templates).
ElegantCard {
    id: row
    property var template: ({})
    property bool tinted: false
    property bool busy: false
    property bool manageable: true
    signal editChosen(string id)
    signal removeChosen(string id)
    color: tinted ? Qt.tint(AppTheme.bgCard, AppTheme.subtleOverlayFor(AppTheme.isDark, 0.025)) : AppTheme.bgCard
    padding: 14

    Item {
        width: parent.width
        height: Math.max(texts.implicitHeight, 32)
        Column {
            id: texts
            anchors.left: parent.left
            anchors.right: side.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            AppText {
                id: nameText
                objectName: "templateName"
                width: parent.width
                text: row.template.name || ""
                weight: 700
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppTheme.txtPrimary
                HoverHandler { id: nameHover }
                AppToolTip { text: nameText.text; delay: 500; visible: nameHover.hovered && nameText.truncated }
            }
            AppText {
                objectName: "templateSubtitle"
                width: parent.width
                text: row.template.subtitle || ""
                textStyle: "labelMedium"
                elide: Text.ElideRight
                color: AppTheme.txtSecondary
            }
        }
        Row {
            id: side
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            TemplateStatusChip {
                anchors.verticalCenter: parent.verticalCenter
                status: row.template.status || "DRAFT"
                surface: row.color
                label: row.template.statusLabel || ""
                reason: row.template.rejectionReason || ""
            }
            ShellIconButton {
                id: more
                objectName: "templateMenuButton"
                visible: row.manageable
                anchors.verticalCenter: parent.verticalCenter
                iconSize: 18
                svgAsset: "assets/icons/ui_more.svg"
                tint: AppTheme.txtSecondary
                tip: "More"
                enabled: !row.busy
                onClicked: { menu.anchor = more; menu.open() }
            }
        }
    }
    ElegantPopup {
        id: menu
        objectName: "templateMenu"
        align: "end"
        menuWidth: 230
        items: [{ value: "edit", label: row.template.editLabel || "Edit", enabled: row.template.editEnabled === true },
                { value: "delete", label: "Remove", destructive: true }]
        onSelected: value => {
            if (value === "edit") row.editChosen(row.template.id)
            else if (value === "delete") row.removeChosen(row.template.id)
        }
    }
}
