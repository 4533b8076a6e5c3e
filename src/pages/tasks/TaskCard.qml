import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One task of the list or the board: the expand chevron (with steps), the priority bar, the
// completion box, the title with the steps' completion, the description, the latest note and
// the meta line (status pill with its menu, due or completion text, assignee) with the tags.
AbstractButton {
    id: card
    // A row of TasksPageViewModel (cardOf): a task's texts and flags.
    property var task: ({})
    // A change of the task is on its way.
    property bool busy: false
    property bool wide: true
    property bool showChevron: true
    signal openRequested(string id)
    signal completionToggled(string id)
    signal statusChosen(string id, string status)
    signal dueDateRequested(string id)
    signal assigneeRequested(string id)
    signal expandToggled(string id)

    readonly property color priorityColor: task.priority === "HIGH" || task.priority === "URGENT" ? "#E53E3E"
                                           : task.priority === "MEDIUM" || task.priority === "NORMAL" ? "#CA5D00"
                                           : task.priority === "LOW" ? "#0F7B0F" : AppTheme.txtSecondary
    readonly property bool hasSteps: (task.childCount || 0) > 0
    // What the page's actions name the card by: its row (a task's id, or where a step shows twice,
    // its place under its parent).
    readonly property string rowKey: task.key || task.id || ""

    objectName: "taskCard_" + (task.id || "")
    implicitHeight: Math.max(72, body.implicitHeight + 20)
    leftPadding: (task.depth || 0) * 24
    opacity: task.completed ? 0.7 : 1
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: task.title || ""
    onClicked: card.openRequested(task.id)
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    // Tab past the assignee (the card's last stop) and Shift+Tab from the card itself ask the list
    // for the row next to it in the list's order: the toolkit's chain follows the order the rows
    // were made in, and a card moved to another group by a status change was made last.
    signal stepRequested(int delta, var event)
    // Whether the status pill has the focus, and whether the keys put it there.
    readonly property bool statusFocused: statusPill.activeFocus
    readonly property bool statusFocusedByKeys: statusPill.visualFocus
    function focusStatus(reason) { statusPill.forceActiveFocus(reason) }
    // The keys arrive from the row before (on the card) or after it (on its last stop).
    function enterByKeys(delta) {
        if (delta > 0)
            card.forceActiveFocus(Qt.TabFocusReason)
        else
            assignee.forceActiveFocus(Qt.BacktabFocusReason)
    }
    Keys.onBacktabPressed: event => card.stepRequested(-1, event)

    background: Item {
        Rectangle {
            x: card.leftPadding
            width: parent.width - card.leftPadding
            height: parent.height
            radius: 10
            color: card.task.overdue ? Qt.rgba(0xE5 / 255, 0x3E / 255, 0x3E / 255, 0.03) : card.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.03) : AppTheme.bgCard
            border.width: 1
            border.color: card.task.overdue ? Qt.rgba(0xE5 / 255, 0x3E / 255, 0x3E / 255, 0.3) : AppTheme.withAlpha(AppTheme.bdrNeutral, 0.3)
            FocusRing { control: card; ringRadius: 10 }
        }
    }

    contentItem: Item {
        Row {
            id: top
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 8
            // The parts most cards do not show are made only on the cards that show them: a board
            // makes a card for each task scrolled into view.
            Loader {
                active: card.hasSteps && card.showChevron
                visible: active
                sourceComponent: AbstractButton {
                    id: chevron
                    objectName: "expandToggle"
                    width: 20; height: 20
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: card.task.expanded ? "Hide steps" : "Show steps"
                    onClicked: card.expandToggled(card.rowKey)
                    background: FocusRing { control: chevron; ringRadius: 4 }
                    contentItem: SvgIcon { source: card.task.expanded ? "assets/icons/ui_chevron_down.svg" : "assets/icons/ui_chevron_right.svg"; color: AppTheme.txtSecondary; width: 14; height: 14 }
                }
            }
            Rectangle { width: 4; height: Math.max(44, body.implicitHeight); radius: 2; color: card.priorityColor }
            AbstractButton {
                id: box
                objectName: "completionBox"
                width: 22; height: 22
                focusPolicy: Qt.StrongFocus
                // As last pressed while that press is out (boxDone), so a second press reads as
                // taking it back.
                Accessible.name: card.task.boxDone ? "Mark as not done" : "Mark as done"
                onClicked: card.completionToggled(card.rowKey)
                background: Rectangle {
                    radius: 6
                    color: card.task.boxDone ? "#0F7B0F" : "transparent"
                    border.width: 1.5
                    border.color: card.task.boxDone ? "#0F7B0F" : AppTheme.bdrMedium
                    FocusRing { control: box; ringRadius: 6 }
                }
                contentItem: Item {
                    Loader {
                        active: card.busy
                        anchors.centerIn: parent
                        sourceComponent: SpinnerIndicator { width: 14; height: 14 }
                    }
                    Loader {
                        active: !!card.task.boxDone && !card.busy
                        anchors.centerIn: parent
                        sourceComponent: SvgIcon { width: 12; height: 12; source: "assets/icons/ui_check.svg"; color: "white" }
                    }
                }
            }
            Column {
                id: body
                width: top.width - x
                spacing: 4
                Row {
                    width: parent.width
                    spacing: 8
                    AppText {
                        objectName: "taskTitle"
                        width: Math.min(implicitWidth, parent.width - (percent.active ? percent.width + 8 : 0))
                        text: card.task.title || ""
                        textStyle: "bodyMedium"
                        weight: 600
                        color: AppTheme.txtPrimary
                        font.strikeout: !!card.task.completed
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        lineHeightMode: Text.ProportionalHeight
                        lineHeight: 1.2
                    }
                    Loader {
                        id: percent
                        active: card.hasSteps
                        visible: active
                        sourceComponent: ElegantToneChip {
                            objectName: "percentChip"
                            label: (card.task.percent || 0) + "%"
                            tone: card.task.completed ? "success" : "info"
                        }
                    }
                }
                AppText {
                    visible: (card.task.description || "").length > 0
                    width: parent.width
                    text: card.task.description || ""
                    textStyle: "bodySmall"
                    color: AppTheme.txtSecondary
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: 1.2
                }
                Loader {
                    active: (card.task.note || "").length > 0
                    visible: active
                    width: parent.width
                    sourceComponent: Row {
                        spacing: 6
                        SvgIcon {
                            y: 2
                            width: 12; height: 12
                            source: "assets/icons/ui_edit.svg"
                            color: AppTheme.txtSecondary
                        }
                        AppText {
                            objectName: "progressNote"
                            width: parent.width - 18
                            text: card.task.note || ""
                            textStyle: "bodySmall"
                            italic: true
                            color: AppTheme.txtSecondary
                        }
                    }
                }
                Loader {
                    active: !card.wide && (card.task.tags || []).length > 0
                    visible: active
                    width: parent.width
                    sourceComponent: TaskTagChipRow { tags: card.task.tags || []; maximum: 4 }
                }
                Flow {
                    width: parent.width
                    spacing: 6
                    TaskStatusPill {
                        id: statusPill
                        objectName: "statusPill"
                        status: card.task.statusKey || "PENDING"
                        label: card.task.statusLabel || ""
                        chevron: true
                        tappable: true
                        onClicked: card.openStatusMenu()
                    }
                    Separator {}
                    MetaLabel {
                        objectName: "timeItem"
                        visible: card.task.timeKind !== "none"
                        text: card.task.timeText || ""
                        tone: card.task.timeKind === "completed" ? "#0F7B0F"
                              : card.task.timeKind === "due" ? (card.task.overdue ? AppTheme.markedErrorText : AppTheme.txtSecondary) : AppTheme.txtTertiary
                        emphasised: card.task.timeKind === "due" && !!card.task.overdue
                        tappable: card.task.timeKind === "noDeadline"
                        onTapped: card.dueDateRequested(card.rowKey)
                    }
                    Separator {}
                    AbstractButton {
                        id: assignee
                        objectName: "assigneeItem"
                        height: 20
                        width: assigneeRow.implicitWidth
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: "Assignee: " + (card.task.assigneeName || "")
                        onClicked: card.assigneeRequested(card.rowKey)
                        Keys.onTabPressed: event => card.stepRequested(1, event)
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        background: FocusRing { control: assignee; ringRadius: 4 }
                        contentItem: Row {
                            id: assigneeRow
                            spacing: 4
                            Rectangle {
                                width: 18; height: 18; radius: 9
                                anchors.verticalCenter: parent.verticalCenter
                                color: card.task.assigned ? Qt.rgba(0x6A / 255, 0x3D / 255, 0x94 / 255, 0.15) : AppTheme.bdrLight
                                AppText { anchors.centerIn: parent; text: card.task.assigneeInitial || "U"; size: 10; weight: 600; color: card.task.assigned ? AppTheme.accentTextFor(AppTheme.isDark, "#6A3D94") : AppTheme.txtSecondary }
                            }
                            AppText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: card.task.assigneeName || "Unassigned"
                                textStyle: "labelSmall"
                                color: card.task.assigned ? AppTheme.txtSecondary : AppTheme.txtTertiary
                            }
                        }
                    }
                    Loader {
                        active: card.wide && (card.task.tags || []).length > 0
                        visible: active
                        sourceComponent: TaskTagChipRow { tags: card.task.tags || []; maximum: 4 }
                    }
                }
            }
        }
    }

    // Made the first time the pill is pressed: a board scrolls through many cards, few of which
    // ever open it. The design's popup menu, next to the pill.
    property Item statusMenu: null
    function openStatusMenu() {
        if (!statusMenu)
            statusMenu = statusMenuComponent.createObject(card)
        statusMenu.open()
    }
    function statusItems(current) {
        const keys = ["PENDING", "IN_PROGRESS", "BLOCKED", "COMPLETED"]
        let rows = []
        for (let i = 0; i < keys.length; ++i)
            rows.push({ value: keys[i], label: TaskVisuals.statusLabel(keys[i]), selected: keys[i] === current })
        return rows
    }
    Component {
        id: statusMenuComponent
        ElegantPopup {
            objectName: "statusMenu"
            anchor: statusPill
            menuWidth: 220
            items: card.statusItems(card.task.statusChoice)
            onSelected: value => card.statusChosen(card.rowKey, value)
        }
    }

    component Separator: AppText { text: "\u00B7"; textStyle: "labelSmall"; color: AppTheme.txtTertiary; height: 20 }
    component MetaLabel: AbstractButton {
        id: meta
        property color tone: AppTheme.txtSecondary
        property bool emphasised: false
        property bool tappable: false
        signal tapped()
        height: 20
        width: metaText.implicitWidth
        enabled: tappable
        focusPolicy: tappable ? Qt.StrongFocus : Qt.NoFocus
        Accessible.name: text
        onClicked: meta.tapped()
        background: FocusRing { control: meta; ringRadius: 4 }
        contentItem: AppText { id: metaText; text: meta.text; textStyle: "labelSmall"; weight: meta.emphasised ? 600 : 400; color: meta.tone }
    }
}
