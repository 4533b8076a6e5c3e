import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Broadcast

// "/broadcast/activity": the broadcasts started on the user's behalf, newest first, narrowed by a
// status chip; the next page is asked for when the trailing row comes into view. A card opens
// the broadcast.
PageScaffold {
    id: page
    objectName: "broadcastActivityPage"
    property var route: ({})
    property alias viewModel: activity
    title: "My Broadcasts"
    showBack: true

    BroadcastActivityViewModel {
        id: activity
        onPushRoute: function(location) { if (AppScope.router) AppScope.router.push(location) }
    }
    Component.onCompleted: activity.start()

    Item {
        anchors.fill: parent

        PageIntroCard {
            id: intro
            objectName: "broadcastActivityIntro"
            x: 16
            y: 12
            width: parent.width - 32
            cardId: "broadcast.activity"
            title: "Broadcasts I sent"
            body: "Broadcasts I've initiated on your behalf. Each one fans out to multiple supporters, platforms, channels."
            example: "the rally invite I sent to 47 supporters last Friday."
        }

        CenteredOnDesktop {
            id: filterBar
            // The chips' row keeps the list's side room while every chip fits in it; where it would
            // cut the last chip (a narrow page on a wide window) it gives up as much room as the
            // chips need, and scrolls only when even the page is too narrow for them.
            readonly property real chipsWidth: chips.contentWidth + chips.leftMargin + chips.rightMargin
            y: intro.shown ? intro.y + intro.height + 8 : 8
            width: parent.width
            height: 48
            sideInset: Math.max(0, Math.min(96, (width - chipsWidth) / 2))
            ListView {
                id: chips
                objectName: "statusChips"
                anchors.fill: parent
                orientation: ListView.Horizontal
                spacing: 8
                leftMargin: 16
                rightMargin: 16
                clip: true
                model: activity.filters
                delegate: AbstractButton {
                    id: chip
                    required property var modelData
                    objectName: "filter_" + modelData.value
                    // Down the middle of the strip, which cuts off what stands outside it: the
                    // focus ring around a chip shows whole above and below it.
                    y: (chips.height - height) / 2
                    height: 32
                    width: chipText.implicitWidth + 28
                    activeFocusOnTab: true
                    Accessible.name: modelData.label
                    onClicked: activity.setFilter(modelData.value)
                    background: Rectangle {
                        radius: 16
                        color: chip.modelData.active ? AppTheme.withAlpha("#3D4A94", 0.2) : AppTheme.bgCard
                        border.width: chip.modelData.active ? 1.5 : 1
                        border.color: chip.modelData.active ? "#3D4A94" : AppTheme.withAlpha(AppTheme.bdrNeutral, 0.3)
                        FocusRing { control: chip; ringRadius: 16 }
                    }
                    contentItem: AppText {
                        id: chipText
                        text: chip.modelData.label
                        size: 13
                        weight: chip.modelData.active ? 700 : 500
                        color: chip.modelData.active ? AppTheme.accentTextFor(AppTheme.isDark, "#3D4A94") : AppTheme.txtSecondary
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }

        PageStates {
            anchors.fill: parent
            anchors.topMargin: filterBar.y + filterBar.height
            viewModel: activity
            skeleton: Component {
                CenteredListView {
                    id: skeletonList
                    objectName: "sagaSkeleton"
                    interactive: false
                    spacing: 12
                    model: 5
                    delegate: Rectangle {
                        required property int index
                        x: skeletonList.rowX
                        width: skeletonList.rowWidth
                        height: 96
                        radius: 12
                        color: AppTheme.shimmerBg
                        Rectangle { x: 16; y: 16; width: 32; height: 32; radius: 16; color: AppTheme.shimmerHl }
                        Rectangle { x: 60; y: 18; width: Math.min(200, parent.width - 80); height: 12; radius: 4; color: AppTheme.shimmerHl }
                        Rectangle { x: 60; y: 38; width: Math.min(120, parent.width - 80); height: 10; radius: 4; color: AppTheme.shimmerHl }
                        Rectangle { x: 16; y: 64; width: parent.width - 32; height: 12; radius: 4; color: AppTheme.shimmerHl }
                    }
                }
            }
            errorState: Component {
                BroadcastErrorView { message: activity.errorMessage; onRetry: activity.refresh() }
            }
            emptyState: Component {
                BroadcastEmptyView { title: "No broadcast history yet"; line: "Your broadcast history will appear here" }
            }
            content: Component {
                CenteredListView {
                    id: list
                    objectName: "sagaList"
                    spacing: 12
                    model: activity.list.rows
                    PullToRefresh { target: list; onRefresh: activity.refresh() }
                    delegate: SagaCard {
                        required property var modelData
                        x: list.rowX
                        width: list.rowWidth
                        saga: modelData
                        onOpened: function(sagaId) { activity.open(sagaId) }
                    }
                    // The trailing row: once it is built, the next page is asked for.
                    // The trailing row takes its height while more remain: a spinner, or after a next
                    // page failed one line that says so with Retry, as a view at its end has no further
                    // scroll to ask again with.
                    footer: LoadMoreFooter {
                        objectName: "trailingRow"
                        width: list.width
                        loading: activity.hasMore && !activity.list.loadMoreFailed
                        failed: activity.hasMore && activity.list.loadMoreFailed
                        shown: activity.hasMore
                        failedText: "Couldn't load more posts"
                        onRetry: activity.loadMore()
                    }
                    // Scrolled to the end of what is laid out (read from the extents themselves: atYEnd
                    // lags behind a list that has just been filled).
                    readonly property bool trailingRowInView: height > 0 && contentHeight > 0
                                                              && contentY >= originY + contentHeight + bottomMargin - height - 4
                    onTrailingRowInViewChanged: if (trailingRowInView && activity.hasMore) activity.loadMore()
                }
            }
        }
    }
}
