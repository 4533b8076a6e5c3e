import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Chat

// "/content": the user's conversations, newest pages first as the service orders them; a tap
// opens one.
PageScaffold {
    id: page
    objectName: "contentPage"
    property var route: ({})
    property alias viewModel: content
    title: "Content"

    ContentViewModel {
        id: content
        onPushRoute: function(location) { if (AppScope.router) AppScope.router.push(location) }
    }
    Component.onCompleted: content.start()

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    PageStates {
        anchors.fill: parent
        viewModel: content
        skeleton: skeleton
        content: listView
        emptyState: empty
        onRetry: content.refresh()
    }

    Component {
        id: empty
        Column {
            objectName: "contentEmpty"
            spacing: 12
            Item { width: 1; height: 1 }
            SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 64; height: 64
                      source: "assets/icons/conversation.svg"; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.4) }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "No conversations yet"
                      textStyle: "titleMedium"; weight: 600; color: AppTheme.txtPrimary }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Start a new conversation to see it here"
                      color: AppTheme.txtSecondary }
        }
    }
    Component {
        id: skeleton
        Column {
            objectName: "contentSkeleton"
            topPadding: 12
            spacing: 16
            Repeater {
                model: 5
                delegate: Row {
                    x: 20
                    spacing: 16
                    ShimmerLoader { width: 40; height: 40; borderRadius: 20 }
                    Column {
                        spacing: 8
                        anchors.verticalCenter: parent.verticalCenter
                        ShimmerLoader { width: Math.min(220, page.width - 100); height: 12; borderRadius: 4 }
                        ShimmerLoader { width: Math.max(0, page.width - 100); height: 12; borderRadius: 4 }
                    }
                }
            }
        }
    }
    Component {
        id: listView
        ListView {
            id: list
            objectName: "contentList"
            clip: true
            topMargin: 8
            bottomMargin: 24
            // The rows themselves, not a copy of them: a next page appends below the reader, who stays put.
            model: content.list.rows
            readonly property real maxOffset: Math.max(0, contentHeight - height)
            // Pull to refresh: let go after pulling the top of the list down.
            PullToRefresh { target: list; onRefresh: content.refresh() }
            onContentYChanged: content.scrolled(contentY + topMargin, maxOffset)
            // A page too short to scroll leaves the end in view: the next page is asked for at once.
            onContentHeightChanged: content.scrolled(contentY + topMargin, maxOffset)
            // Tab and Shift+Tab go card by card, the cards scrolled away too.
            ListRowSteps { id: steps; list: list }
            delegate: ConversationCard {
                required property var modelData
                required property int index
                width: list.width
                conversation: modelData
                onOpened: content.open(modelData.id)
                Keys.onTabPressed: (event) => steps.step(index, 1, event)
                Keys.onBacktabPressed: (event) => steps.step(index, -1, event)
            }
            // The spinner while the next page loads; a next page that failed says so, with Retry.
            footer: LoadMoreFooter {
                width: list.width
                controller: content.list
                failedText: "Couldn't load more conversations"
                Keys.onBacktabPressed: (event) => steps.step(list.count, -1, event)
            }
        }
    }
}
