import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Profile
import App.Views.Activity

// A tracked Facebook page or Instagram account: its header from the tracked item, then its recent
// public posts read live (pull down, or "Retry" under a failure, to read them again); a post opens
// its public figures in the insights sheet. The assistant is told which page is on screen.
AppScaffold {
    id: page
    objectName: "trackedPageDetailPage"
    // Pushed by the router with the platform from its path and the tracked item as its extra.
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property string platform: inputs.platform || ""
    property var tracked: inputs.tracked || ({})
    property alias viewModel: detail
    title: detail.title
    showBack: true
    fullWidth: true
    focus: true
    Keys.onEscapePressed: function(event) { event.accepted = true; page.goBack() }

    TrackedPageDetailViewModel { id: detail; onPostsChanged: postsModel.setVariantPosts(detail.posts) }
    SocialPostListViewModel { id: postsModel; platform: page.platform; insightsFromFigures: true }
    SingleEntityScreenContext { id: screenContext; moduleId: "tracked_pages.detail"; contextTitle: "This tracked page" }
    Component.onCompleted: {
        detail.bindScreenContext(screenContext)
        detail.start(page.platform, page.tracked)
    }

    Flickable {
        id: scroller
        objectName: "trackedPageContent"
        anchors.fill: parent
        contentHeight: body.height + 48
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        Column {
            id: body
            x: Math.max(24, (scroller.width - 800) / 2)
            y: 24
            width: Math.min(800, scroller.width - 48)
            spacing: 24
            SocialProfileCard { objectName: "trackedHeader"; width: parent.width; isHeader: true; tracked: page.tracked; platform: detail.headerPlatform }
            SocialPostList {
                objectName: "trackedPosts"
                width: parent.width
                viewModel: postsModel
                isLoading: detail.loading
                error: detail.errorMessage
                onRetry: detail.refresh()
            }
        }
    }
    PullToRefresh { target: scroller; refreshing: detail.loading; onRefresh: detail.refresh() }
}
