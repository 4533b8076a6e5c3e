import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Routines

// "/sequences": the follow-up plans with their status, touches and people; a tap opens a plan,
// its "Manage" menu pauses, resumes or archives it, or brings an archived one back. Plans are
// made in a conversation.
PageScaffold {
    id: page
    objectName: "followUpPlansPage"
    property var route: ({})
    property alias viewModel: plans
    title: "Follow-up plans"
    showBack: true

    FollowUpPlansViewModel {
        id: plans
        onPushRoute: function(location) { if (AppScope.router) AppScope.router.push(location) }
    }
    Component.onCompleted: plans.start()

    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            width: parent.width
            cardId: "sequences"
            eyebrow: "What are"
            title: "Follow-up plans"
            body: "Follow-up plans keep gentle pressure on the people you are waiting on. Every message waits for your approval before it goes out."
            example: "Nudge a prospect on day 0, day 3, and day 7 until they reply."
        }
        PageStates {
            width: parent.width
            height: parent.height - intro.height
            viewModel: plans
            skeleton: skeleton
            content: listView
            errorTitle: "I couldn't load your follow-up plans"
            emptyIcon: "people"
            emptyTitle: "No follow-up plans yet"
            emptyText: "Ask me in chat to set up a follow-up plan for the people you are waiting on."
            retryText: "Try again"
            onRetry: plans.refresh()
        }
    }

    Component {
        id: skeleton
        PlaceholderCards { count: 5 }
    }
    Component {
        id: listView
        CenteredListView {
            id: list
            objectName: "plansList"
            spacing: 12
            model: plans.rows
            PullToRefresh { target: list; onRefresh: plans.refresh() }
            // Tab and Shift+Tab go row by row, the rows scrolled away too.
            ListRowSteps { id: rowSteps; list: list }
            delegate: PlanRow {
                required property var modelData
                required property int index
                steps: rowSteps
                rowIndex: index
                x: list.rowX
                width: list.rowWidth
                entry: modelData
                actionsEnabled: !plans.busy
                onOpened: plans.open(modelData.id)
                onChosen: (action) => plans.choose(modelData.id, action)
            }
        }
    }
}
