import QtQuick
import App.Core
import App.Theme
import App.Views.Chat
import App.Views.Watching

// "/subjects": what the assistant watches for the operator ("Things I’m watching"), sorted by
// name. With the right to manage: stop watching one, or ask for something new in the composer.
PageScaffold {
    id: page
    objectName: "subjectsPage"
    property var route: ({})
    property alias viewModel: subjects
    title: "Things I\u2019m watching"
    showBack: true
    actions: subjects.canManage ? [addAction] : []

    SubjectsPageViewModel { id: subjects }
    Component.onCompleted: subjects.start()

    Component {
        id: addAction
        ShellIconButton {
            objectName: "watchSomethingNew"
            iconSize: 20
            svgAsset: "assets/icons/ui_plus.svg"
            tip: "Watch something new"
            Accessible.name: "Watch something new"
            onClicked: subjects.watchSomethingNew()
        }
    }

    ContextualListView {
        anchors.fill: parent
        source: "subjects.list"
        moduleId: "subjects.list"
        title: "Things I watch"
        envelopeKey: "subjects"
        emptySummary: "Not watching anything yet."
        summary: subjects.summary
        items: subjects.snapshotItems

        PageStates {
            anchors.fill: parent
            viewModel: subjects
            skeleton: skeleton
            content: listView
            emptyState: emptyCard
            errorState: errorCard
            onRetry: subjects.reload()
        }
    }

    Component {
        id: skeleton
        Column {
            objectName: "subjectsSkeleton"
            topPadding: 16
            spacing: 8
            Repeater {
                model: 4
                delegate: ElegantCard {
                    x: Math.max(24, (page.width - 1280) / 2)
                    width: Math.min(1280, page.width - 48)
                    ShimmerLoader { width: 220; height: 14; borderRadius: 4 }
                    ShimmerLoader { width: 140; height: 10; borderRadius: 4 }
                }
            }
        }
    }
    Component {
        id: emptyCard
        Item {
            ElegantCard {
                objectName: "subjectsEmpty"
                x: Math.max(24, (parent.width - 560) / 2)
                y: 48
                width: Math.min(560, parent.width - 48)
                spacing: 10
                SvgIcon { width: 40; height: 40; source: "assets/icons/ui_eye.svg"; color: AppTheme.txtSecondary }
                AppText { text: "Nothing tracked yet"; textStyle: "titleMedium"; weight: 700; color: AppTheme.txtPrimary }
                AppText { width: parent.width; wrapMode: Text.Wrap; text: "Type below to start watching a person, organisation, region, or topic."; color: AppTheme.txtSecondary }
                PrimaryButton {
                    objectName: "startWatching"
                    visible: subjects.canManage
                    text: "Start watching"
                    onClicked: subjects.watchSomethingNew()
                }
            }
        }
    }
    Component {
        id: errorCard
        Item {
            ElegantCard {
                objectName: "subjectsError"
                x: Math.max(24, (parent.width - 560) / 2)
                y: 48
                width: Math.min(560, parent.width - 48)
                accentColor: AppTheme.accent
                spacing: 10
                ElegantSectionLabel { text: "I had trouble loading what you're watching" }
                AppText { width: parent.width; wrapMode: Text.Wrap; text: subjects.errorMessage; textFormat: Text.PlainText; color: AppTheme.txtSecondary }
                Item {
                    width: parent.width
                    height: retry.height
                    PrimaryButton {
                        id: retry
                        objectName: "subjectsRetry"
                        anchors.right: parent.right
                        text: "Retry"
                        onClicked: subjects.reload()
                    }
                }
            }
        }
    }
    Component {
        id: listView
        ListView {
            id: list
            objectName: "subjectsList"
            clip: true
            spacing: 8
            topMargin: 16
            bottomMargin: 24
            boundsBehavior: Flickable.DragOverBounds
            model: subjects.rows
            // Tab and Shift+Tab go row by row, the rows scrolled away too.
            ListRowSteps { id: rowSteps; list: list }
            delegate: SubjectRow {
                required property var modelData
                required property int index
                objectName: "subjectRow_" + index
                steps: rowSteps
                rowIndex: index
                x: Math.max(24, (list.width - 1280) / 2)
                width: Math.min(1280, list.width - 48)
                entry: modelData
                canStop: subjects.canManage
                onStopRequested: subjects.stopWatching(modelData.id)
            }
            PullToRefresh { target: list; refreshing: subjects.loading; onRefresh: subjects.reload() }
        }
    }
}
