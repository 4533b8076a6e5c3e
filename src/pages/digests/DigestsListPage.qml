import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Reviews

// "/digests": every brief, newest first, under its calendar date, paged as the end of the list
// comes within 200 pixels; pull down to load it again. A card opens its brief.
PageScaffold {
    id: page
    objectName: "digestsListPage"
    property var route: ({})
    property alias viewModel: history
    title: "Your Digests"
    showBack: true

    DigestsListViewModel { id: history }
    Component.onCompleted: history.start()

    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            x: 24
            width: parent.width - 48
            cardId: "digests"
            eyebrow: "What are your"
            title: "Digests"
            body: "The morning / midday / evening summary of what's happening in your world. Email + in-app."
            example: "this morning's digest: \"Your opponent's manifesto leaked — here are the three commitments to watch.\""
        }
        PageStates {
            width: parent.width
            height: parent.height - (intro.shown ? intro.height : 0)
            viewModel: history
            skeleton: skeleton
            content: listView
            emptyIcon: "newspaper"
            emptyTitle: "No digests yet"
            emptyText: "Your daily briefs will appear here"
            retryText: "Retry"
            onRetry: history.refresh()
        }
    }

    Component {
        id: skeleton
        Column {
            objectName: "digestsSkeleton"
            topPadding: 12
            spacing: 10
            Repeater {
                model: 5
                delegate: Rectangle { x: Math.max(24, (page.width - 800) / 2); width: page.width - 2 * x; height: 80; radius: 12; color: AppTheme.bgCard }
            }
        }
    }

    Component {
        id: listView
        Item {
            ListView {
                id: list
                objectName: "digestsList"
                anchors.fill: parent
                clip: true
                spacing: 8
                // With the first day's label padding: 12 above it.
                topMargin: 4
                bottomMargin: 24
                boundsBehavior: Flickable.DragOverBounds
                // The briefs themselves, each day's under its date: a next page is added to the
                // end of the rows, so the briefs shown stay made (and the keys on one stay there).
                model: history.list.rows
                section.property: "groupLabel"
                section.delegate: AppText {
                    required property string section
                    objectName: "groupLabel"
                    x: Math.max(24, (list.width - 800) / 2)
                    // The day's label sits 16 below the day before, 8 above its first brief.
                    topPadding: 8
                    bottomPadding: 8
                    text: section
                    textStyle: "labelSmall"
                    weight: Font.Medium
                    letterSpacing: 1.2
                    color: AppTheme.txtTertiary
                }
                // Only a list that fills the view scrolls: a short first page asks for nothing more.
                onContentYChanged: if (contentHeight > height) history.onScroll(contentY - originY, contentHeight - height)
                // Tab and Shift+Tab go brief by brief, the days scrolled away too.
                ListRowSteps { id: steps; list: list }
                delegate: DigestCard {
                    required property var modelData
                    required property int index
                    objectName: "digestCard_" + modelData.id
                    x: Math.max(24, (list.width - 800) / 2)
                    width: list.width - 2 * x
                    digest: modelData
                    onClicked: if (AppScope.router) AppScope.router.push(history.routeOf(modelData.id))
                    Keys.onTabPressed: (event) => steps.step(index, 1, event)
                    Keys.onBacktabPressed: (event) => steps.step(index, -1, event)
                }
                // The spinner while the next page comes; a next page that failed says so with Retry.
                footer: LoadMoreFooter {
                    width: list.width
                    controller: history.list
                    failedText: "Couldn't load more digests"
                    Keys.onBacktabPressed: (event) => steps.step(list.count, -1, event)
                }
            }
            PullToRefresh {
                target: list
                refreshing: history.loading
                onRefresh: history.refresh()
            }
        }
    }
}
