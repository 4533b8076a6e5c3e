import QtQuick
import App.Core
import App.Theme
import App.Views.Reviews

// "/reviews": the customer reviews of the current operated subject, filtered by state, provider
// and rating, paged as the end of the list comes within 200 pixels; a row opens the review.
PageScaffold {
    id: page
    objectName: "reviewsPage"
    property var route: ({})
    property alias viewModel: reviews
    title: "Reviews"
    showBack: true
    actions: [reloadAction]

    Component { id: reloadAction; TopBarIconButton { objectName: "reloadButton"; active: !reviews.loading; svgAsset: "assets/icons/ui_refresh.svg"; tip: "Reload"; onClicked: reviews.reload() } }

    ReviewsPageViewModel {
        id: reviews
        onPushRoute: function(location) { if (AppScope.router) AppScope.router.push(location) }
    }
    Component.onCompleted: reviews.start()
    // What a question asked from this page tells the assistant: the reviews loaded so far.
    ContextualListSnapshot {
        objectName: "reviewsSnapshot"
        context: AppScope.screenContext
        source: "reviews.list"
        moduleId: "reviews.list"
        title: "Reviews"
        envelopeKey: "reviews"
        items: reviews.snapshotItems
        summary: reviews.summary
        emptySummary: "No reviews to show."
    }

    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            x: 24
            width: parent.width - 48
            cardId: "reviews"
            eyebrow: "What are people"
            title: "Saying"
            body: "Every review that landed on your Google listing, App Store page, or Play Store page — and the replies I have drafted for you."
            example: "a 2-star review on your Harbour Street branch mentioning slow service this Sunday."
        }
        Row {
            id: filters
            objectName: "reviewFilters"
            x: 24
            height: 48
            topPadding: 8
            spacing: 8
            ReviewFilterChip {
                objectName: "stateChip"
                label: reviews.stateLabel
                active: true
                menuWidth: 200
                entries: reviews.stateEntries
                onChosen: (value) => reviews.setStateFilter(value)
            }
            ReviewFilterChip {
                objectName: "providerChip"
                label: reviews.providerLabel
                active: reviews.providerActive
                menuWidth: 260
                entries: reviews.providerEntries
                onChosen: (value) => reviews.setProviderFilter(value)
            }
            ReviewFilterChip {
                objectName: "ratingChip"
                label: reviews.ratingLabel
                active: reviews.ratingActive
                menuWidth: 180
                entries: reviews.ratingEntries
                onChosen: (value) => reviews.setRatingFilter(value)
            }
        }
        PageStates {
            width: parent.width
            height: parent.height - filters.height - (intro.shown ? intro.height : 0)
            viewModel: reviews
            skeleton: skeleton
            content: listView
            emptyTitle: reviews.emptyTitle
            emptyText: reviews.emptyText
            onRetry: reviews.reload()
        }
    }

    Component {
        id: skeleton
        Column {
            objectName: "reviewsSkeleton"
            topPadding: 8
            spacing: 8
            Repeater {
                model: 3
                delegate: ShimmerListItem { x: 24; width: page.width - 48 }
            }
        }
    }
    Component {
        id: listView
        ListView {
            id: list
            objectName: "reviewsList"
            clip: true
            spacing: 8
            topMargin: 8
            bottomMargin: 24
            model: reviews.list.rows
            onContentYChanged: reviews.onScroll(contentY - originY, Math.max(0, contentHeight - height))
            // Tab and Shift+Tab go review by review, the reviews scrolled away too: a row made
            // again as it came back into view once fell out of its place among the others.
            ListRowSteps { id: steps; list: list }
            delegate: ReviewRow {
                required property var modelData
                required property int index
                objectName: "reviewRow_" + index
                x: 24
                width: list.width - 48
                entry: modelData
                onClicked: reviews.open(index)
                Keys.onTabPressed: (event) => steps.step(index, 1, event)
                Keys.onBacktabPressed: (event) => steps.step(index, -1, event)
            }
            // The spinner while the next page comes; a next page that failed says so with Retry.
            footer: LoadMoreFooter {
                width: list.width
                controller: reviews.list
                failedText: "Couldn't load more reviews"
                Keys.onBacktabPressed: (event) => steps.step(list.count, -1, event)
            }
        }
    }
}
