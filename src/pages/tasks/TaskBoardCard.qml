import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A task on the board, compact: the steps' completion and "Overdue" on a top line (only when
// either applies), the title, the description, the meta line (status pill with its menu, the due
// date or "No deadline", the assignee) and up to three tags. It changes only once the service
// has answered: the status through the menu, the due date and the assignee through the page's
// pickers.
Item {
    id: card
    // A row of TasksPageViewModel (cardOf).
    property var task: ({})
    property bool busy: false
    signal openRequested(string id)
    signal statusChosen(string id, string status)
    signal dueDateRequested(string id)
    signal assigneeRequested(string id)

    readonly property bool hasSteps: (task.childCount || 0) > 0
    readonly property bool showTopLine: hasSteps || task.overdue === true
    readonly property string rowKey: task.key || task.id || ""

    readonly property real innerWidth: width - 24

    objectName: "boardCard_" + (task.id || "")
    implicitHeight: face.implicitHeight
    opacity: busy ? 0.6 : 1
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: task.title || ""
    Keys.onReturnPressed: card.openRequested(task.id)
    Keys.onEnterPressed: card.openRequested(task.id)
    Keys.onSpacePressed: card.openRequested(task.id)
    FocusRing { control: card; ringRadius: 6; z: 1 }

    ElegantCard {
    id: face
    width: card.width
    elevation: "standard"
    tappable: true
    padding: 12
    spacing: 6
    onTapped: card.openRequested(card.task.id)

    Item {
        objectName: "boardCardTopLine"
        visible: card.showTopLine
        width: card.innerWidth
        height: visible ? percentText.implicitHeight : 0
        AppText {
            id: percentText
            objectName: "boardCardPercent"
            visible: card.hasSteps
            text: (card.task.percent || 0) + "%"
            textStyle: "labelSmall"
            weight: 600
            color: AppTheme.txtSecondary
        }
        AppText {
            objectName: "boardCardOverdue"
            visible: card.task.overdue === true
            anchors.right: parent.right
            text: "Overdue"
            textStyle: "labelSmall"
            weight: 600
            color: "#E53E3E"
        }
    }
    AppText {
        objectName: "boardCardTitle"
        width: card.innerWidth
        text: card.task.title || ""
        weight: 700
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        font.strikeout: card.task.statusKey === "COMPLETED"
        color: AppTheme.txtPrimary
    }
    AppText {
        objectName: "boardCardDescription"
        visible: (card.task.description || "").length > 0
        width: card.innerWidth
        text: card.task.description || ""
        textStyle: "labelMedium"
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: AppTheme.txtSecondary
    }
    Flow {
        objectName: "boardCardMeta"
        width: card.innerWidth
        spacing: 6
        TaskStatusPill {
            id: pill
            objectName: "statusPill"
            status: card.task.statusKey || "PENDING"
            label: card.task.statusLabel || ""
            chevron: true
            tappable: !card.busy
            onClicked: card.openStatusMenu()
        }
        Dot {}
        MetaLabel {
            objectName: "boardCardDue"
            visible: (card.task.dueText || "").length > 0
            iconAsset: "assets/icons/ui_calendar.svg"
            text: card.task.dueText || ""
            tone: card.task.overdue ? "#E53E3E" : AppTheme.txtSecondary
            emphasised: card.task.overdue === true
        }
        MetaLabel {
            objectName: "boardCardNoDeadline"
            visible: (card.task.dueText || "").length === 0 && card.task.statusKey !== "COMPLETED" && card.task.statusKey !== "CANCELLED"
            iconAsset: "assets/icons/ui_calendar.svg"
            text: "No deadline"
            tone: AppTheme.txtTertiary
            tappable: !card.busy
            onClicked: card.dueDateRequested(card.rowKey)
        }
        Dot { visible: (card.task.dueText || "").length > 0 || (card.task.statusKey !== "COMPLETED" && card.task.statusKey !== "CANCELLED") }
        MetaLabel {
            objectName: "boardCardAssignee"
            iconAsset: "assets/icons/ui_person.svg"
            text: card.task.assigned ? card.task.assigneeName : "Unassigned"
            tone: card.task.assigned ? AppTheme.txtSecondary : AppTheme.txtTertiary
            tappable: !card.busy
            onClicked: card.assigneeRequested(card.rowKey)
        }
    }
    TaskTagChipRow {
        objectName: "boardCardTags"
        width: card.innerWidth
        tags: card.task.tags || []
        maximum: 3
    }
    }

    // Made the first time the pill is pressed, as the list's card does: a card made for a status
    // change or a scroll would otherwise make a menu, its full-window layer in the overlay and its
    // rows too, though few cards ever open it.
    property Item statusMenu: null
    function openStatusMenu() {
        if (!statusMenu)
            statusMenu = statusMenuComponent.createObject(card)
        statusMenu.open()
    }
    Component {
        id: statusMenuComponent
        ElegantPopup {
            objectName: "boardStatusMenu"
            anchor: pill
            menuWidth: 220
            items: card.statusItems(card.task.statusChoice)
            onSelected: value => {
                if (value !== card.task.statusChoice)
                    card.statusChosen(card.rowKey, value)
            }
        }
    }

    function statusItems(current) {
        const keys = ["PENDING", "IN_PROGRESS", "BLOCKED", "COMPLETED"]
        let rows = []
        for (let i = 0; i < keys.length; ++i)
            rows.push({ value: keys[i], label: TaskVisuals.statusLabel(keys[i]), selected: keys[i] === current })
        return rows
    }

    component Dot: AppText { text: "\u00B7"; textStyle: "labelSmall"; color: AppTheme.txtTertiary; height: 22; verticalAlignment: Text.AlignVCenter }
    component MetaLabel: AbstractButton {
        id: meta
        property string iconAsset
        property color tone: AppTheme.txtSecondary
        property bool emphasised: false
        property bool tappable: false
        height: 22
        width: visible ? metaRow.implicitWidth + 4 : 0
        enabled: tappable
        focusPolicy: tappable ? Qt.StrongFocus : Qt.NoFocus
        Accessible.name: text
        HoverHandler { cursorShape: meta.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor }
        background: FocusRing { control: meta; ringRadius: 4 }
        contentItem: Item {
            Row {
                id: metaRow
                x: 2
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 12; height: 12; source: meta.iconAsset; color: meta.tone }
                AppText { text: meta.text; textStyle: "labelSmall"; weight: meta.emphasised ? 600 : 400; color: meta.tone }
            }
        }
    }
}
