import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Goals

// "/goals": every goal with the strategies serving it, a page of 25 at a time; Strategize or
// Restrategize per goal, delete from its menu, and "Add a goal", which hands over to a new chat.
PageScaffold {
    id: page
    objectName: "goalsPage"
    property var route: ({})
    property alias viewModel: goals
    title: "Goals"
    showBack: true
    actions: [strategiesAction, addAction]

    GoalsPageViewModel {
        id: goals
        router: AppScope.router
        onPushRoute: function(location) { if (AppScope.router) AppScope.router.push(location) }
    }
    ScreenContextRegistrar { provider: goals }
    Component.onCompleted: goals.start()

    Component {
        id: strategiesAction
        ShellIconButton { objectName: "strategiesAction"; svgAsset: "assets/icons/target.svg"; iconSize: 18; tint: AppTheme.txtSecondary; tip: "Strategies"; onClicked: goals.openStrategies() }
    }
    Component {
        id: addAction
        ShellIconButton { objectName: "addGoalAction"; svgAsset: "assets/icons/ui_plus.svg"; iconSize: 20; tint: AppTheme.txtSecondary; tip: "Add a goal"; onClicked: goals.addGoal() }
    }

    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            x: 24
            width: parent.width - 48
            cardId: "goals"
            eyebrow: "What are"
            title: "Goals"
            body: "The big outcomes you're driving toward. Things you'd tell a co-founder are the difference between a good and a bad quarter."
            example: "\"Win the Coimbatore South seat by April 2026\" or \"Grow recurring revenue to ₹2L/month by December.\""
        }
        PageStates {
            id: states
            width: parent.width
            height: parent.height - (intro.visible ? intro.height : 0)
            viewModel: goals
            skeleton: skeleton
            content: listView
            emptyState: emptyCard
            onRetry: goals.refresh()
        }
    }

    Component {
        id: skeleton
        Column {
            objectName: "goalsSkeleton"
            topPadding: 12
            spacing: 12
            Repeater {
                model: 4
                delegate: ElegantCard {
                    x: 24
                    width: page.width - 48
                    spacing: 10
                    ShimmerLoader { width: 180; height: 14; borderRadius: 4 }
                    ShimmerLoader { width: page.width - 160; height: 12; borderRadius: 4 }
                }
            }
        }
    }
    Component {
        id: emptyCard
        Item {
            ElegantCard {
                objectName: "goalsEmpty"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 48
                width: Math.min(520, parent.width - 48)
                padding: 28
                spacing: 12
                SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 48; height: 48; source: "assets/icons/target.svg"; color: AppTheme.withAlpha(AppTheme.accent, 0.6) }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "You haven't declared a goal yet"; textStyle: "titleMedium"; weight: 600; color: AppTheme.txtPrimary; wrapMode: Text.Wrap }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "Tell me what you're driving toward and I'll structure it."; color: AppTheme.txtSecondary; wrapMode: Text.Wrap }
                PrimaryButton { objectName: "emptyAddGoal"; anchors.horizontalCenter: parent.horizontalCenter; text: "Add a goal"; onClicked: goals.addGoal() }
            }
        }
    }
    Component {
        id: listView
        ListView {
            id: list
            objectName: "goalsList"
            clip: true
            spacing: 12
            topMargin: 8
            bottomMargin: 24
            // The rows model changes a row at a time, so the list stays where the reader is.
            model: goals.list.rows
            onContentYChanged: goals.onScroll(contentY + topMargin, Math.max(0, contentHeight + topMargin + bottomMargin - height))
            PullToRefresh { target: list; onRefresh: goals.refresh() }
            delegate: GoalCard {
                required property var modelData
                x: 24
                width: list.width - 48
                goal: goals.rowOf(modelData, goals.strategiesRevision)
                canDelete: goals.canDelete
                canStrategize: goals.canStrategize
                canRetryStrategies: goals.canRetryStrategies
                onStrategiesRetryRequested: goals.retryStrategies()
                deleting: goals.deletingId === modelData.id
                onStrategizeRequested: goals.strategize(modelData.id)
                onDeleteRequested: goals.deleteGoal(modelData.id)
                onStrategyOpened: (id) => goals.openStrategy(id)
            }
            footer: Item {
                width: list.width
                height: goals.list.isLoadingMore ? 48 : 0
                SpinnerIndicator { anchors.centerIn: parent; visible: goals.list.isLoadingMore; width: 20; height: 20 }
            }
        }
    }
}
