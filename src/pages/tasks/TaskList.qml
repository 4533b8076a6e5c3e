import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The status groups: Stuck, Working on it and Not started open, Done and Cancelled folded until
// their header is tapped; each task a card, its fetched steps indented under it when expanded,
// a loading row while they come. A view of the page's rows: a changed task changes its own row.
ListView {
    id: list
    objectName: "taskList"
    property var viewModel
    signal openRequested(string id)
    signal dueRequested(string id)
    signal assigneeRequested(string id)
    readonly property real side: Math.max(16, (width - 880) / 2)

    clip: true
    spacing: 8
    topMargin: 12
    bottomMargin: 24
    model: viewModel ? viewModel.list : null
    reuseItems: true
    keyNavigationEnabled: false
    ScrollBar.vertical: ScrollBar {}

    // Tab and Shift+Tab from row to row in the list's order (the rows scrolled away too), passing
    // over an open group's header and a loading row, and past the first or last row out of the
    // list.
    ListRowSteps { id: steps; list: list }

    StatusKeysFollower { id: follower; viewModel: list.viewModel }
    // The keys to the row at `index` or the first after it that takes them (else before it).
    function enterNear(index, reason) {
        const at = Math.max(0, Math.min(index, count - 1))
        for (const delta of [1, -1]) {
            for (let target = delta > 0 ? at : at - 1; target >= 0 && target < count; target += delta) {
                positionViewAtIndex(target, ListView.Contain)
                const row = itemAtIndex(target)
                const stop = row ? row.item : null
                if (stop && (stop.enterByKeys || (stop.activeFocusOnTab && stop.enabled))) {
                    stop.forceActiveFocus(reason)
                    return
                }
            }
        }
    }
    function stepFrom(index, delta, event) {
        const reason = delta > 0 ? Qt.TabFocusReason : Qt.BacktabFocusReason
        event.accepted = true
        for (let target = index + delta; target >= 0 && target < count; target += delta) {
            positionViewAtIndex(target, ListView.Contain)
            const row = itemAtIndex(target)
            const stop = row ? row.item : null
            if (stop && stop.enterByKeys) {
                stop.enterByKeys(delta)
                return
            }
            if (stop && stop.activeFocusOnTab && stop.enabled) {
                stop.forceActiveFocus(reason)
                return
            }
        }
        const next = steps.beyondRows(itemAtIndex(index), delta > 0)
        if (next)
            next.forceActiveFocus(reason)
        else
            event.accepted = false
    }

    delegate: Loader {
        id: row
        required property var modelData
        required property bool rowBusy
        required property int index
        x: list.side
        ListView.onPooled: follower.letGo(row.item, () => row.activeFocus || list.Window.activeFocusItem === list,
                                          () => list.viewModel.list.indexOf(follower.key) >= 0, list.enterNear)
        width: list.width - 2 * list.side
        sourceComponent: modelData.kind === "task" ? cardRow : modelData.kind === "loading" ? loadingRow : headerRow

        // The row's forms, made in the row so they read its data by name.
        Component {
            id: headerRow
            AbstractButton {
                id: header
                readonly property var data_: row.modelData
                readonly property bool folded: data_.kind === "folded"
                readonly property color tone: data_.status === "BLOCKED" ? AppTheme.markedErrorText : data_.status === "COMPLETED" ? "#0F7B0F"
                                              : data_.status === "CANCELLED" ? AppTheme.txtTertiary : AppTheme.txtSecondary
                objectName: "groupHeader_" + data_.status
                height: 36
                enabled: folded
                focusPolicy: folded ? Qt.StrongFocus : Qt.NoFocus
                Accessible.name: data_.label + ", " + data_.count
                onClicked: list.viewModel.toggleSection(data_.status)
                Keys.onTabPressed: event => list.stepFrom(row.index, 1, event)
                Keys.onBacktabPressed: event => list.stepFrom(row.index, -1, event)
                background: FocusRing { control: header; ringRadius: 6 }
                contentItem: Row {
                    spacing: 8
                    SvgIcon {
                        visible: header.folded
                        anchors.verticalCenter: parent.verticalCenter
                        width: 12; height: 12
                        source: header.data_.open ? "assets/icons/ui_chevron_down.svg" : "assets/icons/ui_chevron_right.svg"
                        color: header.tone
                    }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: header.data_.label.toUpperCase(); textStyle: "labelSmall"; weight: 700; letterSpacing: 0.8; color: header.tone }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: countText.implicitWidth + 12; height: 18; radius: 9
                        color: AppTheme.withAlpha(header.tone, 0.12)
                        AppText { id: countText; objectName: "groupCount"; anchors.centerIn: parent; text: header.data_.count; textStyle: "labelSmall"; weight: 600; color: header.tone }
                    }
                }
            }
        }
        Component {
            id: loadingRow
            Item {
                objectName: "stepsLoading"
                height: 56
                Rectangle {
                    x: (row.modelData.depth || 0) * 24
                    width: parent.width - x
                    height: 56
                    radius: 10
                    color: AppTheme.bgCard
                    Rectangle { x: 16; anchors.verticalCenter: parent.verticalCenter; width: parent.width * 0.45; height: 10; radius: 5; color: AppTheme.bdrLight }
                    Rectangle { anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter; width: 48; height: 10; radius: 5; color: AppTheme.bdrLight }
                }
            }
        }
        Component {
            id: cardRow
            TaskCard {
                id: listCard
                // The card of the task the keys follow, in its place and answered.
                readonly property bool keysArrive: follower.key !== "" && rowKey === follower.key && !busy && row.index >= 0
                onKeysArriveChanged: if (keysArrive) Qt.callLater(follower.handKeysTo, listCard)
                Component.onCompleted: if (keysArrive) Qt.callLater(follower.handKeysTo, listCard)
                task: row.modelData
                busy: row.rowBusy
                wide: list.width >= 840
                onOpenRequested: id => list.openRequested(id)
                onCompletionToggled: id => list.viewModel.toggleCompletion(id)
                onStatusChosen: (id, status) => follower.chosen(listCard, row.index, id, status)
                onDueDateRequested: id => list.dueRequested(id)
                onAssigneeRequested: id => list.assigneeRequested(id)
                onExpandToggled: id => list.viewModel.toggleExpanded(id)
                onStepRequested: (delta, event) => list.stepFrom(row.index, delta, event)
            }
        }
    }
}
