import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Routines

// "/sequences/:id": one follow-up plan (its description, day chips and step lines, what happens
// after a reply) and everyone on it, each paused, resumed or stopped from its menu.
PageScaffold {
    id: page
    objectName: "followUpPlanDetailPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: detail
    title: detail.title
    showBack: true

    FollowUpPlanDetailViewModel { id: detail }
    Component.onCompleted: detail.start(inputs.id || "")

    PageStates {
        anchors.fill: parent
        viewModel: detail
        skeleton: skeleton
        content: body
        errorTitle: "I couldn't load this plan"
        retryText: "Try again"
        onRetry: detail.reload()
    }

    Component {
        id: skeleton
        PlaceholderCards { count: 4 }
    }
    Component {
        id: body
        CenteredListView {
            id: list
            objectName: "planDetailList"
            spacing: 12
            model: detail.enrollments
            PullToRefresh { target: list; onRefresh: detail.reload() }
            header: Column {
                x: list.rowX
                width: list.rowWidth
                spacing: 12
                bottomPadding: 12
                PlanHeaderCard { width: parent.width; visible: detail.hasPlan; viewModel: detail }
                ElegantSectionLabel { objectName: "enrollmentSection"; text: detail.sectionLabel }
                ElegantCard {
                    objectName: "noEnrollments"
                    visible: list.count === 0
                    width: parent.width
                    Row {
                        spacing: 10
                        SvgIcon { width: 18; height: 18; source: "assets/icons/people.svg"; color: AppTheme.accent }
                        AppText { text: "Nobody is on this plan yet. Ask me in chat to add someone."; color: AppTheme.txtSecondary }
                    }
                }
            }
            delegate: EnrollmentRow {
                required property var modelData
                x: list.rowX
                width: list.rowWidth
                entry: modelData
                actionsEnabled: !detail.busy
                onChosen: (action) => detail.choose(modelData.id, action)
            }
        }
    }
}
