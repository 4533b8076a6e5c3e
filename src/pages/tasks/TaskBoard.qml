import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The board: by status (always the five columns), by tag or by assignee; all columns side by
// side from 900 px of its own width, else tabs over a pager that keeps its column. Each column is
// a view of the page's rows: a changed task moves alone, the other cards stay as they are.
Item {
    id: board
    objectName: "taskBoard"
    property var viewModel
    signal openRequested(string id)
    signal dueRequested(string id)
    signal assigneeRequested(string id)
    readonly property bool sideBySide: width >= 900
    readonly property var columns: viewModel ? viewModel.columns : []

    Row {
        id: dimensions
        objectName: "boardDimensions"
        x: 16; y: 8
        spacing: 6
        Repeater {
            model: [{ key: "status", label: "Status" }, { key: "tag", label: "Tag" }, { key: "assignee", label: "Assignee" }]
            delegate: AbstractButton {
                id: dim
                required property var modelData
                readonly property bool selected: board.viewModel && board.viewModel.boardDimension === modelData.key
                objectName: "dimension_" + modelData.key
                height: 30
                width: dimText.implicitWidth + 24
                focusPolicy: Qt.StrongFocus
                Accessible.name: "Group by " + modelData.label
                onClicked: board.viewModel.boardDimension = modelData.key
                background: Rectangle {
                    radius: 15
                    color: dim.selected ? AppTheme.primary : AppTheme.bgCard
                    border.color: dim.selected ? AppTheme.primary : AppTheme.bdrLight
                    FocusRing { control: dim; ringRadius: 15 }
                }
                contentItem: AppText { id: dimText; text: dim.modelData.label; horizontalAlignment: Text.AlignHCenter; textStyle: "labelMedium"; weight: 600; color: dim.selected ? "white" : AppTheme.txtSecondary }
            }
        }
    }

    // Side by side.
    ListView {
        id: wideColumns
        objectName: "boardColumns"
        visible: board.sideBySide
        anchors { fill: parent; topMargin: 48; leftMargin: 16; rightMargin: 16 }
        orientation: ListView.Horizontal
        spacing: 12
        clip: true
        model: board.sideBySide ? board.columns : []
        ScrollBar.horizontal: ScrollBar {}
        delegate: Column_ {
            required property var modelData
            width: Math.max(260, (wideColumns.width - 12 * (Math.max(1, board.columns.length) - 1)) / Math.max(1, Math.min(5, board.columns.length)))
            height: wideColumns.height
            column: modelData
        }
    }

    // One column at a time: the tabs, then the pager.
    ListView {
        id: tabs
        objectName: "boardTabs"
        visible: !board.sideBySide
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 46; leftMargin: 16 }
        height: 34
        orientation: ListView.Horizontal
        spacing: 6
        clip: true
        model: board.sideBySide ? [] : board.columns
        delegate: AbstractButton {
            id: tab
            required property var modelData
            required property int index
            readonly property bool selected: pager.currentIndex === index
            objectName: "boardTab_" + index
            height: 30
            width: tabText.implicitWidth + 24
            focusPolicy: Qt.StrongFocus
            onClicked: pager.currentIndex = index
            background: Rectangle {
                radius: 15
                color: tab.selected ? AppTheme.withAlpha(AppTheme.primary, 0.12) : "transparent"
                border.color: tab.selected ? AppTheme.primary : AppTheme.bdrLight
                FocusRing { control: tab; ringRadius: 15 }
            }
            contentItem: AppText { id: tabText; text: tab.modelData.label + " " + tab.modelData.tasks.count; horizontalAlignment: Text.AlignHCenter; textStyle: "labelMedium"; weight: 600; color: tab.selected ? AppTheme.primary : AppTheme.txtSecondary }
        }
    }
    ListView {
        id: pager
        objectName: "boardPager"
        visible: !board.sideBySide
        anchors { fill: parent; topMargin: 88; leftMargin: 16; rightMargin: 16 }
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 220
        clip: true
        model: board.sideBySide ? [] : board.columns
        currentIndex: board.viewModel ? Math.min(board.viewModel.boardPage, Math.max(0, count - 1)) : 0
        onCurrentIndexChanged: if (board.viewModel && count > 0) board.viewModel.boardPage = currentIndex
        delegate: Column_ {
            required property var modelData
            width: pager.width
            height: pager.height
            column: modelData
        }
    }

    component Column_: Rectangle {
        id: col
        property var column: ({})
        readonly property color tone: column.status ? TaskVisuals.statusColor(column.status, AppTheme.txtSecondary, AppTheme.txtTertiary) : AppTheme.txtSecondary
        objectName: "boardColumn_" + (column.key || column.label)
        radius: 12
        color: AppTheme.subtleOverlay(0.03)
        Row {
            id: head
            x: 12; y: 10
            spacing: 8
            Rectangle { width: 8; height: 8; radius: 4; color: col.tone; anchors.verticalCenter: parent.verticalCenter }
            AppText { objectName: "columnLabel"; text: col.column.label || ""; textStyle: "labelMedium"; weight: 700; color: AppTheme.txtPrimary }
            AppText { objectName: "columnCount"; text: col.column.tasks ? col.column.tasks.count : 0; textStyle: "labelMedium"; color: AppTheme.txtTertiary }
        }
        ListView {
            objectName: "columnCards"
            anchors { fill: parent; topMargin: 36; leftMargin: 8; rightMargin: 8; bottomMargin: 8 }
            spacing: 8
            clip: true
            reuseItems: true
            model: col.column.tasks || null
            delegate: TaskCard {
                required property var modelData
                required property bool rowBusy
                width: ListView.view.width
                task: modelData
                busy: rowBusy
                wide: false
                showChevron: false
                onOpenRequested: id => board.openRequested(id)
                onCompletionToggled: id => board.viewModel.toggleCompletion(id)
                onStatusChosen: (id, status) => board.viewModel.setStatus(id, status)
                onDueDateRequested: id => board.dueRequested(id)
                onAssigneeRequested: id => board.assigneeRequested(id)
            }
        }
    }
}
