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

    Component {
        id: filterAction
        AbstractButton {
            id: filterButton
            objectName: "filterButton"
            width: 36; height: 36
            focusPolicy: Qt.StrongFocus
            Accessible.name: "Filter & Sort"
            onClicked: filterSheet.openWith(tasks.filterState)
            background: Rectangle { radius: 8; color: filterButton.hovered ? AppTheme.subtleOverlay(0.06) : "transparent"; FocusRing { control: filterButton; ringRadius: 8 } }
            contentItem: Item {
                SvgIcon { anchors.centerIn: parent; width: 18; height: 18; source: "assets/icons/filter.svg"; color: AppTheme.txtSecondary }
                Rectangle {
                    objectName: "filterDot"
                    visible: tasks.hasActiveFilters
                    x: parent.width - 10; y: 6
                    width: 8; height: 8; radius: 4
                    color: AppTheme.accent
                }
            }
        }
    }
    Component {
        id: viewAction
        AbstractButton {
            id: viewButton
            objectName: "viewToggle"
            width: 36; height: 36
            focusPolicy: Qt.StrongFocus
            Accessible.name: page.grid ? "Show as list" : "Show as board"
            onClicked: tasks.toggleViewMode(page.windowWidth)
            background: Rectangle { radius: 8; color: viewButton.hovered ? AppTheme.subtleOverlay(0.06) : "transparent"; FocusRing { control: viewButton; ringRadius: 8 } }
            contentItem: SvgIcon { anchors.centerIn: parent; width: 18; height: 18; source: page.grid ? "assets/icons/menu.svg" : "assets/icons/ui_group.svg"; color: AppTheme.txtSecondary }
        }
    }

    PageStates {
        anchors.fill: parent
        viewModel: tasks
        retryText: "Retry"
        emptyIcon: "tasks"
        emptyTitle: tasks.hasActiveFilters ? "No matching tasks" : "No tasks yet"
        emptyText: tasks.hasActiveFilters ? "Try other filters." : "Ask me in chat to track something for you."
        skeleton: skeletonView
        content: contentView
        onRetry: tasks.refresh()
    }

    Component {
        id: skeletonView
        Column {
            objectName: "tasksSkeleton"
            topPadding: 16
            spacing: 10
            Repeater {
                model: 5
                delegate: Rectangle {
                    x: 16
                    width: page.width - 32
                    height: 64
                    radius: 10
                    color: AppTheme.bgCard
                    border.color: AppTheme.bdrLight
                }
            }
        }
    }

    Component {
        id: contentView
        Item {
            AppText {
                id: strip
                objectName: "filterStrip"
                visible: tasks.hasActiveFilters
                x: 16
                y: 8
                width: parent.width - 32
                height: visible ? 24 : 0
                text: tasks.filterSummary
                textStyle: "labelMedium"
                color: AppTheme.txtSecondary
            }
            Loader {
                anchors.fill: parent
                anchors.topMargin: strip.visible ? 36 : 0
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
