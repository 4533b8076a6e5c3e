import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Routines

// "/routines": the scheduled check-ins, each with its schedule, status and last run, and a
// "Manage" menu by status. Check-ins are made in a conversation, so the page has no add action.
PageScaffold {
    id: page
    objectName: "routinesPage"
    property var route: ({})
    property alias viewModel: routines
    title: "Scheduled check-ins"
    showBack: true

    RoutinesViewModel { id: routines }
    Component.onCompleted: routines.start()

    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            width: parent.width
            cardId: "routines"
            eyebrow: "What are"
            title: "Scheduled check-ins"
            body: "I run these check-ins for you automatically. Pause any of them whenever you want."
            example: "Every morning at 7, pull the overnight numbers and flag anything odd."
        }
        PageStates {
            width: parent.width
            height: parent.height - intro.height
            viewModel: routines
            skeleton: skeleton
            content: listView
            errorTitle: "I couldn't load your check-ins"
            emptyIcon: "ui_calendar"
            emptyTitle: "No check-ins running yet"
            emptyText: "Ask me in chat to run something on a schedule and it will show up here."
            retryText: "Try again"
            onRetry: routines.refresh()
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
            objectName: "routinesList"
            spacing: 12
            model: routines.rows
            // Pull to refresh: let go after pulling the top of the list down.
            PullToRefresh { target: list; onRefresh: routines.refresh() }
            // Tab and Shift+Tab go row by row, the rows scrolled away too.
            ListRowSteps { id: rowSteps; list: list }
            delegate: RoutineRow {
                required property var modelData
                required property int index
                steps: rowSteps
                rowIndex: index
                x: list.rowX
                width: list.rowWidth
                entry: modelData
                actionsEnabled: !routines.busy
                onChosen: (action) => routines.choose(modelData.id, action)
            }
        }
    }
}
