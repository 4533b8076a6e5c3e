import QtQuick
import App.Theme
import App.Views.Reviews

// "/notifications": everything flagged for the user, newest first. A tap marks the row read and
// opens what it is about; "Mark all as read" shows while something is unread.
PageScaffold {
    id: page
    objectName: "notificationsPage"
    property var route: ({})
    property alias viewModel: inbox
    title: "Notifications"
    showBack: true
    actions: inbox.unreadCount > 0 ? [markAllAction] : []

    NotificationsPageViewModel { id: inbox }
    Component.onCompleted: inbox.start()

    Component {
        id: markAllAction
        CleanButton {
            objectName: "markAllAsRead"
            variant: "ghost"
            text: "Mark all as read"
            isLoading: inbox.busy
            enabled: !inbox.busy
            onClicked: inbox.markAllAsRead()
        }
    }

    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            x: 24
            width: parent.width - 48
            cardId: "notifications"
            eyebrow: "What are"
            title: "Notifications"
            body: "Everything I've flagged for you, in one inbox. Tap any row to act on it."
            example: "\"Approval requested for the Tuesday newsletter,\" or \"A reporter mentioned you on X.\""
        }
        PageStates {
            width: parent.width
            height: parent.height - (intro.shown ? intro.height : 0)
            viewModel: inbox
            skeleton: spinner
            content: listView
            emptyIcon: "ui_bell"
            emptyTitle: "No notifications"
            emptyText: "You're all caught up!"
            errorState: Component {
                FriendlyErrorView {
                    objectName: "inboxError"
                    message: inbox.errorMessage
                    onRetry: inbox.reload()
                }
            }
        }
    }

    Component {
        id: spinner
        Item {
            objectName: "inboxLoading"
            SpinnerIndicator { anchors.centerIn: parent; width: 28; height: 28 }
        }
    }
    Component {
        id: listView
        ListView {
            id: list
            objectName: "notificationsList"
            clip: true
            bottomMargin: 24
            model: inbox.rows
            // Tab and Shift+Tab go row by row, the rows scrolled away too.
            ListRowSteps { id: steps; list: list }
            delegate: NotificationRow {
                required property var modelData
                required property int index
                objectName: "notificationRow_" + index
                width: list.width
                entry: modelData
                onClicked: inbox.tap(index)
                Keys.onTabPressed: (event) => steps.step(index, 1, event)
                Keys.onBacktabPressed: (event) => steps.step(index, -1, event)
            }
        }
    }
}
