import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.PendingActions

// "/pending-actions": the inbox of drafts and approval requests, filtered by the chips, paged as
// the end of the list comes into view; each card shows its own status and opens the detail page.
PageScaffold {
    id: page
    objectName: "pendingActionsListPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: inbox
    title: "Pending requests"
    showBack: true

    PendingActionsListViewModel {
        id: inbox
        onPushRoute: function(location) { if (AppScope.router) AppScope.router.push(location) }
    }
    Component.onCompleted: inbox.start(inputs.filter || "all")

    Column {
        anchors.fill: parent
        ListView {
            id: chips
            objectName: "filterChips"
            width: parent.width
            height: 52
            orientation: ListView.Horizontal
            spacing: 8
            leftMargin: 24
            rightMargin: 24
            topMargin: 10
            clip: true
            model: inbox.filters
            delegate: AbstractButton {
                id: chip
                required property var modelData
                readonly property bool active: inbox.filter === modelData.key
                objectName: "filter_" + modelData.key
                height: 32
                width: chipText.implicitWidth + 28
                activeFocusOnTab: true
                Accessible.name: modelData.label
                onClicked: inbox.setFilter(modelData.key)
                background: Rectangle {
                    radius: 16
                    color: chip.active ? AppTheme.withAlpha(AppTheme.accent, 0.12) : AppTheme.bgCard
                    border.width: 1
                    border.color: chip.active ? AppTheme.accent : AppTheme.bdrNeutral
                    FocusRing { control: chip; ringRadius: 16 }
                }
                contentItem: AppText {
                    id: chipText
                    text: chip.modelData.label
                    size: 13
                    weight: chip.active ? 700 : 500
                    color: chip.active ? AppTheme.accent : AppTheme.txtPrimary
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }

        PageStates {
            width: parent.width
            height: parent.height - chips.height
            viewModel: inbox
            skeleton: skeleton
            content: listView
            emptyTitle: "Nothing waiting on you"
            emptyText: "Drafts and approval requests will land here."
            onRetry: inbox.refresh()
        }
    }

    Component {
        id: skeleton
        Column {
            objectName: "inboxSkeleton"
            topPadding: 12
            spacing: 12
            Repeater {
                model: 5
                delegate: ElegantCard {
                    x: 24
                    width: parent.width - 48
                    Row {
                        spacing: 12
                        ShimmerLoader { width: 36; height: 36; borderRadius: 8 }
                        Column {
                            spacing: 8
                            ShimmerLoader { width: 140; height: 12; borderRadius: 4 }
                            ShimmerLoader { width: page.width - 160; height: 12; borderRadius: 4 }
                        }
                    }
                }
            }
        }
    }
    Component {
        id: listView
        ListView {
            id: list
            objectName: "inboxList"
            clip: true
            spacing: 12
            topMargin: 8
            bottomMargin: 24
            model: inbox.cards
            // Pull to refresh: let go after pulling the top of the list down.
            PullToRefresh { target: list; onRefresh: inbox.refresh() }
            // The next page is asked for once the end of the list (its progress row) is in view.
            onAtYEndChanged: if (atYEnd) inbox.loadMore()
            onCountChanged: if (atYEnd) Qt.callLater(inbox.loadMore)
            // Card by card, the cards scrolled away too (Shift+Tab from far down once jumped from
            // the top card in view to the filter chips), a card's "From a strategy" chip after it.
            ListRowSteps { id: steps; list: list }
            delegate: PendingActionInboxCard {
                required property var modelData
                required property int index
                x: 24
                width: list.width - 48
                entry: modelData
                onOpened: inbox.open(modelData.id)
                onStrategyOpened: inbox.openStrategy(modelData.strategyId)
                onStepKeys: (delta, event) => steps.step(index, delta, event)
            }
            footer: Item {
                width: list.width
                height: inbox.hasMore ? 56 : 0
                visible: inbox.hasMore
                SpinnerIndicator { anchors.centerIn: parent; width: 24; height: 24 }
            }
        }
    }
}
