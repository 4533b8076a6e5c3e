import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import App.Core
import App.Theme
import App.Views.Common
import App.Views.Tasks

// "/tasks": the tasks as status groups with expandable steps, or as a board from 900 px (until
// the view toggle says otherwise), narrowed and ordered by "Filter & Sort".
PageScaffold {
    id: page
    objectName: "tasksPage"
    property var route: ({})
    property alias viewModel: tasks
    // The window decides between list and board until the view toggle says otherwise.
    property real windowWidth: Window.width
    readonly property bool grid: tasks.viewModeChoice === "grid" || (tasks.viewModeChoice === "" && windowWidth >= 900)
    title: "Tasks"
    actions: [filterAction, viewAction]

    TasksPageViewModel { id: tasks }
    Component.onCompleted: tasks.start()

    ScreenContextRegistrar { provider: tasks }

    // The top bar's own buttons, at the size of its other actions.
    Component {
        id: filterAction
        ShellIconButton {
            id: filterButton
            objectName: "filterButton"
            iconSize: 20
            svgAsset: "assets/icons/filter.svg"
            tint: AppTheme.txtSecondary
            tip: "Filter & Sort"
            onClicked: filterSheet.openWith(tasks.filterState)
            // Filters at work, or another order than by due date (the direction alone shows none).
            Rectangle {
                objectName: "filterDot"
                visible: tasks.showsFilterDot
                x: parent.width - width - 4
                y: 4
                width: 8; height: 8; radius: 4
                color: AppTheme.primaryText
                border.width: 1.5
                border.color: AppTheme.bg
            }
        }
    }
    Component {
        id: viewAction
        ShellIconButton {
            objectName: "viewToggle"
            iconSize: 20
            svgAsset: page.grid ? "assets/icons/menu.svg" : "assets/icons/ui_board.svg"
            tint: AppTheme.txtSecondary
            tip: page.grid ? "Switch to list" : "Switch to board"
            onClicked: tasks.toggleViewMode(page.windowWidth)
        }
    }

    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            objectName: "tasksIntro"
            x: 24
            width: parent.width - 48
            cardId: "tasks"
            eyebrow: "What are"
            title: "Tasks"
            body: "Things I or your team are working on. Drag to reorder, kebab to assign."
            example: "\"Call the printing vendor about the Friday hoardings\" or \"Draft 5 tweet variants for the budget announcement.\""
        }
        PageStates {
            width: parent.width
            height: parent.height - (intro.visible ? intro.height : 0)
            viewModel: tasks
            retryText: "Retry"
            skeleton: skeletonView
            content: contentView
            emptyState: emptyView
            onRetry: tasks.refresh()
        }
    }

    Component {
        id: emptyView
        Item {
            Column {
                objectName: "tasksEmpty"
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: 8
                SvgIcon {
                    objectName: "emptyPicture"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 64; height: 64
                    source: tasks.hasActiveFilters ? "assets/icons/filter.svg" : "assets/icons/check.svg"
                    color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.5)
                }
                AppText {
                    objectName: "emptyTitle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: tasks.hasActiveFilters ? "No matching tasks" : "No tasks yet"
                    textStyle: "bodyLarge"
                    weight: 600
                    color: AppTheme.txtPrimary
                }
                AppText {
                    objectName: "emptyText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: tasks.hasActiveFilters ? "Try adjusting your filters" : "Tasks will appear here when created"
                    color: AppTheme.txtSecondary
                }
                TextActionButton {
                    objectName: "clearFilters"
                    visible: tasks.hasActiveFilters
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Clear Filters"
                    textColor: AppTheme.primaryText
                    onClicked: tasks.clearFilters()
                }
            }
        }
    }

    Component {
        id: skeletonView
        CenteredListView {
            id: skeletonList
            objectName: "tasksSkeleton"
            interactive: false
            model: 5
            delegate: Item {
                width: skeletonList.width
                height: 112  // the card and 12 below it
                Rectangle {
                    objectName: "skeletonCard"
                    x: skeletonList.rowX
                    width: skeletonList.rowWidth
                    height: 100
                    radius: 16
                    color: AppTheme.bgCard
                    border.width: AppTheme.hairline
                    border.color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.3)
                    clip: true
                    Rectangle { width: 4; height: parent.height; color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08) }
                    Column {
                        x: 20; y: 14
                        width: parent.width - 40
                        spacing: 8
                        Rectangle { width: parent.width; height: 16; radius: 4; color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) }
                        Rectangle { width: parent.width * 0.7; height: 12; radius: 4; color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) }
                    }
                    Rectangle { x: 20; y: parent.height - 14 - height; width: 60; height: 12; radius: 4; color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) }
                    Rectangle { x: parent.width - 20 - width; y: parent.height - 10 - height; width: 20; height: 20; radius: 10; color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) }
                }
            }
        }
    }

    Component {
        id: contentView
        Item {
            // Filters at work: a band telling which, with a close icon that drops them all.
            Rectangle {
                id: strip
                objectName: "filterStrip"
                visible: tasks.hasActiveFilters
                width: parent.width
                height: visible ? 40 : 0
                color: AppTheme.withAlpha(AppTheme.primary, 0.05)
                SvgIcon {
                    id: stripIcon
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16; height: 16
                    source: "assets/icons/filter.svg"
                    color: AppTheme.primaryText
                }
                AppText {
                    objectName: "filterSummary"
                    x: stripIcon.x + stripIcon.width + 10
                    width: clearStrip.x - x - 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: tasks.filterSummary
                    textStyle: "labelMedium"
                    weight: 500
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: AppTheme.primaryText
                }
                ShellIconButton {
                    id: clearStrip
                    objectName: "clearFilterStrip"
                    x: parent.width - width - 8
                    anchors.verticalCenter: parent.verticalCenter
                    iconSize: 14
                    svgAsset: "assets/icons/ui_close.svg"
                    tint: AppTheme.primaryText
                    tip: "Clear filters"
                    onClicked: tasks.clearFilters()
                }
            }
            Loader {
                anchors.fill: parent
                anchors.topMargin: strip.height
                sourceComponent: page.grid ? boardView : listView
            }
        }
    }
    Component {
        id: listView
        TaskList { viewModel: tasks; onOpenRequested: id => page.openTask(id); onDueRequested: id => page.pickDue(id); onAssigneeRequested: id => page.pickAssignee(id) }
    }
    Component {
        id: boardView
        TaskBoard { viewModel: tasks; onOpenRequested: id => page.openTask(id); onDueRequested: id => page.pickDue(id); onAssigneeRequested: id => page.pickAssignee(id) }
    }

    function openTask(id) {
        if (AppScope.router)
            AppScope.router.push("/tasks/" + encodeURIComponent(id))
    }
    function pickDue(id) {
        duePicker.taskId = id
        duePicker.initialDate = UiLogic.now()
        duePicker.open()
    }
    function pickAssignee(id) {
        if (!tasks.mayReassign) {
            tasks.assign(id, "")  // refused with its toast, nothing sent
            return
        }
        assigneeSheet.taskId = id
        assigneeSheet.open()
    }
    ElegantDatePicker {
        id: duePicker
        objectName: "dueDatePicker"
        property string taskId: ""
        firstDate: new Date(UiLogic.nowMs() - 365 * 86400000)
        lastDate: new Date(UiLogic.nowMs() + 1825 * 86400000)
        onAnswered: day => { if (day) tasks.setDueDate(taskId, day) }
    }
    TaskAssigneeSheet {
        id: assigneeSheet
        members: tasks.members
        onChosen: userId => tasks.assign(taskId, userId)
    }
    TaskFilterSheet {
        id: filterSheet
        members: tasks.members
        availableTags: tasks.availableTags
        onApplied: state => tasks.applyFilters(state)
    }
}
