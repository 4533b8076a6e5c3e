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
    // Whether the status pill has the focus, and whether the keys put it there.
    readonly property bool statusFocused: pill.activeFocus
    readonly property bool statusFocusedByKeys: pill.visualFocus
    function focusStatus(reason) { pill.forceActiveFocus(reason) }

    objectName: "boardCard_" + (task.id || "")
    implicitHeight: face.implicitHeight
    opacity: busy ? 0.6 : 1
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: task.title || ""
    Keys.onReturnPressed: card.openRequested(task.id)
    Keys.onEnterPressed: card.openRequested(task.id)
    Keys.onSpacePressed: card.openRequested(task.id)

    // Tab past the card's last stop and Shift+Tab from the card itself ask the board for the
    // card next to it in its column's order: the toolkit's chain follows the order the cards were
    // made in, and a card moved in by a status change or reused by a scroll was made last.
    signal stepRequested(int delta, var event)
    // The card, then its buttons the keys can reach, in the screen's order.
    function tabStops() {
        let stops = [card]
        for (const part of [pill, noDeadline, assignee])
            if (part.visible && part.enabled && part.activeFocusOnTab)
                stops.push(part)
        return stops
    }
    // The keys arrive from the card before (on the card) or after it (on its last stop).
    function enterByKeys(delta) {
        const stops = tabStops()
        stops[delta > 0 ? 0 : stops.length - 1].forceActiveFocus(delta > 0 ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
    Keys.onTabPressed: event => {
        if (tabStops().length === 1)
            card.stepRequested(1, event)
        else
            event.accepted = false
    }
    Keys.onBacktabPressed: event => card.stepRequested(-1, event)

    // The keyboard's mark for the card and its two meta buttons, made the first time one of them
    // takes the focus from the keyboard and then moved to whichever has it: a board makes many
    // cards and few are ever reached by Tab. (The status pill draws its own.)
    readonly property var focusedPart: card.activeFocus ? card : noDeadline.visualFocus ? noDeadline
                                     : assignee.visualFocus ? assignee : null
    property Item ring: null
    onFocusedPartChanged: if (focusedPart && !ring) ring = ringComponent.createObject(card)
    Component {
        id: ringComponent
        FocusRing {
            parent: card.focusedPart || card
            control: card.focusedPart
            ringRadius: card.focusedPart === card ? 6 : 4
            z: 1
        }
    }

    ElegantCard {
    id: face
    width: card.width
    // The card's width is the column's: the content's own width, which the card would otherwise
    // follow by watching every child's geometry, is never asked for.
    implicitWidth: card.width
    elevation: "standard"
    tappable: true
    // The card around the face is the Tab stop that Return, Enter or Space opens.
    activeFocusOnTab: false
    padding: 12
    spacing: 6
    onTapped: card.openRequested(card.task.id)

    // Made only for a task with steps or past its date: most cards have neither.
    Loader {
        objectName: "boardCardTopLine"
        active: card.showTopLine
        visible: active
        width: card.innerWidth
        sourceComponent: Item {
            height: percentText.implicitHeight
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
                color: AppTheme.markedErrorText
            }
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
        MetaText {
            objectName: "boardCardDue"
            visible: (card.task.dueText || "").length > 0
            iconAsset: "assets/icons/ui_calendar.svg"
            text: card.task.dueText || ""
            tone: card.task.overdue ? AppTheme.markedErrorText : AppTheme.txtSecondary
            emphasised: card.task.overdue === true
        }
        MetaLabel {
            id: noDeadline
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
            id: assignee
            objectName: "boardCardAssignee"
            iconAsset: "assets/icons/ui_person.svg"
            text: card.task.assigned ? card.task.assigneeName : "Unassigned"
            tone: card.task.assigned ? AppTheme.txtSecondary : AppTheme.txtTertiary
            tappable: !card.busy
            onClicked: card.assigneeRequested(card.rowKey)
            Keys.onTabPressed: event => card.stepRequested(1, event)
        }
    }
    TaskTagChipRow {
        objectName: "boardCardTags"
        width: card.innerWidth
        tags: card.task.tags || []
        chipMaximum: Math.min(240, card.innerWidth)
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
    // An icon and its words: the icon is the button's background, drawn in the space the words
    // are padded by (2 + 12 + 4 px), so the two need no row of their own. It sets no cursor: the
    // card's own pointing hand shows over it when it can be pressed, and a button that cannot be
    // pressed takes no hover.
    component MetaLabel: AbstractButton {
        id: meta
        property string iconAsset
        property color tone: AppTheme.txtSecondary
        property bool emphasised: false
        property bool tappable: false
        height: 22
        width: visible ? metaText.implicitWidth + 20 : 0
        leftPadding: 18
        rightPadding: 2
        // The words' line, at its own height, where a centred row of them stood: on a whole pixel,
        // the odd one below.
        topPadding: Math.floor((height - metaText.implicitHeight) / 2)
        bottomPadding: height - topPadding - metaText.implicitHeight
        enabled: tappable
        focusPolicy: tappable ? Qt.StrongFocus : Qt.NoFocus
        Accessible.name: text
        // Disabled while the card waits for the service's answer (a new assignee, a due date),
        // it gets the keys back with its ring when the keys had put them there.
        FocusRingKeeper {}
        background: SvgIcon { x: 2; y: 5; width: 12; height: 12; source: meta.iconAsset; color: meta.tone }
        contentItem: AppText { id: metaText; text: meta.text; textStyle: "labelSmall"; weight: meta.emphasised ? 600 : 400; color: meta.tone }
    }
    // The due date: drawn as the meta buttons are but never pressed, so no button; the same look
    // and the same name for a screen reader.
    component MetaText: Item {
        id: metaLine
        property string text
        property string iconAsset
        property color tone: AppTheme.txtSecondary
        property bool emphasised: false
        height: 22
        width: visible ? dueText.implicitWidth + 20 : 0
        enabled: false
        Accessible.role: Accessible.Button
        Accessible.name: text
        SvgIcon { x: 2; y: 5; width: 12; height: 12; source: metaLine.iconAsset; color: metaLine.tone }
        AppText {
            id: dueText
            x: 18
            y: Math.floor((metaLine.height - implicitHeight) / 2)
            text: metaLine.text
            textStyle: "labelSmall"
            weight: metaLine.emphasised ? 600 : 400
            color: metaLine.tone
        }
    }
}
