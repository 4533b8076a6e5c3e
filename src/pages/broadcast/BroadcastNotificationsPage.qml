import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Broadcast

// "/broadcast/notifications": other leaders' requests to post or share something, in the order
// the service gives them; a card opens its pending-action page, where it is approved or declined.
PageScaffold {
    id: page
    objectName: "broadcastNotificationsPage"
    property var route: ({})
    property alias viewModel: requests
    title: "Broadcast Requests"
    showBack: true

    BroadcastNotificationsViewModel {
        id: requests
        onPushRoute: function(location) { if (AppScope.router) AppScope.router.push(location) }
    }
    Component.onCompleted: requests.start()

    Item {
        anchors.fill: parent

        PageIntroCard {
            id: intro
            objectName: "broadcastRequestsIntro"
            x: 16
            y: 12
            width: parent.width - 32
            cardId: "broadcast.notifications"
            eyebrow: "Requests from"
            title: "Leaders"
            body: "Other leaders are asking you to post or share something on their behalf. Approve, reject, or refine."
            example: "your party head asking you to retweet a policy statement, or a candidate asking you to share their rally invite."
        }

        PageStates {
            anchors.fill: parent
            anchors.topMargin: intro.shown ? intro.y + intro.height + 8 : 0
            viewModel: requests
            skeleton: Component {
                ListView {
                    objectName: "requestSkeleton"
                    interactive: false
                    spacing: 12
                    topMargin: 12
                    model: 5
                    delegate: Rectangle {
                        required property int index
                        x: 16
                        width: ListView.view.width - 32
                        height: 96
                        radius: 12
                        color: AppTheme.shimmerBg
                        Rectangle { x: 16; y: 16; width: 40; height: 40; radius: 10; color: AppTheme.shimmerHl }
                        Rectangle { x: 68; y: 18; width: Math.min(160, parent.width - 84); height: 12; radius: 4; color: AppTheme.shimmerHl }
                        Rectangle { x: 68; y: 38; width: Math.min(100, parent.width - 84); height: 10; radius: 4; color: AppTheme.shimmerHl }
                        Rectangle { x: 16; y: 68; width: parent.width - 32; height: 12; radius: 4; color: AppTheme.shimmerHl }
                    }
                }
            }
            errorState: Component {
                BroadcastErrorView { message: requests.errorMessage; onRetry: requests.refresh() }
            }
            emptyState: Component {
                BroadcastEmptyView { title: "No pending actions"; line: "Pending broadcast requests will appear here"; icon: "requests" }
            }
            content: Component {
                ListView {
                    id: list
                    objectName: "requestList"
                    clip: true
                    spacing: 12
                    topMargin: 12
                    bottomMargin: 24
                    model: requests.list.rows
                    PullToRefresh { target: list; onRefresh: requests.refresh() }
                    delegate: RequestCard {
                        required property var modelData
                        x: 16
                        width: list.width - 32
                        request: modelData
                        onOpened: function(id) { requests.open(id) }
                    }
                    footer: Item {
                        width: list.width
                        height: requests.hasMore ? 56 : 0
                        visible: requests.hasMore
                        SpinnerIndicator { objectName: "trailingRow"; anchors.centerIn: parent; width: 24; height: 24 }
                    }
                    // Scrolled to the end of what is laid out (read from the extents themselves: atYEnd
                    // lags behind a list that has just been filled).
                    readonly property bool trailingRowInView: height > 0 && contentHeight > 0
                                                              && contentY >= originY + contentHeight + bottomMargin - height - 4
                    onTrailingRowInViewChanged: if (trailingRowInView && requests.hasMore) requests.loadMore()
                }
            }
        }
    }
}
