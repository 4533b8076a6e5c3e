import QtQuick
import App.Core
import App.Theme

// The foot of an infinite list: the spinner while its next page loads (`loading`), and after a
// next page failed (`failed`) one line that says so with Retry (`retry()`), so a reader at the end
// is not left before a list that stopped without a word. Nothing at all otherwise.
Item {
    id: footer
    // The list's controller, when the foot follows one: its loading, its failure and Retry (the
    // next page asked again) all come from it.
    property PaginatedListController controller: null
    property bool loading: controller ? controller.isLoadingMore : false
    property bool failed: controller ? controller.loadMoreFailed && !controller.hasReachedEnd : false
    property string failedText: "Couldn't load more"
    // Whether the foot takes its height. `loading` and `failed` that come from one change of a
    // controller are taken one after the other, and between them the foot would be neither for a
    // moment, and gone: with a controller it is one expression of its own; a list without one whose
    // two come from one change binds this to one expression too.
    property bool shown: controller ? controller.isLoadingMore || (controller.loadMoreFailed && !controller.hasReachedEnd)
                                    : loading || failed
    signal retry()
    onRetry: {
        if (controller)
            controller.loadNextPage()
    }
    implicitWidth: Math.max(indicator.implicitWidth, failure.implicitWidth)
    // One height from loading to failed: a foot that shrank as the page failed would move a view at
    // its end, which would ask for the page again at once, and again, while the service is down.
    implicitHeight: shown ? Math.max(indicator.implicitHeight, failure.implicitHeight + 24) : 0
    visible: shown

    PaginationLoadingIndicator {
        id: indicator
        objectName: "loadingMore"
        anchors.fill: parent
        visible: footer.loading
    }
    Row {
        id: failure
        objectName: "loadMoreFailed"
        visible: footer.failed && !footer.loading
        anchors.centerIn: parent
        spacing: 4
        AppText {
            objectName: "loadMoreFailedText"
            anchors.verticalCenter: parent.verticalCenter
            text: footer.failedText
            textStyle: "labelMedium"
            color: AppTheme.txtSecondary
        }
        TextActionButton {
            objectName: "loadMoreRetry"
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 8
            rightPadding: 8
            text: "Retry"
            textColor: AppTheme.accent
            onClicked: footer.retry()
        }
    }
}
