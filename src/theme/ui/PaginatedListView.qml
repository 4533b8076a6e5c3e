import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The infinite list of a page. It only shows `controller` (a PaginatedListController): skeleton
// rows while page 1 loads, `emptyState` when page 1 is empty, `errorState` (default a
// FriendlyErrorView with retry) when page 1 failed, else the rows with the loading row at the end
// while the next page loads, or a line with Retry when it failed; rows kept after a refresh that
// failed stand below its notice (`noticeRoom`). Scrolling past the threshold and pulling down are reported to it.
// The error or the notice that gives way by itself (the list tried again unasked and was answered)
// leaves no press meant for its "Try Again" to the rows now there (RetryPressGuard).
Item {
    id: view
    property PaginatedListController controller
    property Component delegate        // gets `modelData` (the row), `index` and `rowBusy`
    property Component emptyState
    property Component errorState
    property Component skeleton
    property int skeletonCount: 5
    // What the foot says when a next page failed; a page names its own rows ("Couldn't load more notes").
    property string loadMoreFailedText: "Couldn't load more"
    // Tab and Shift+Tab row by row, the rows scrolled away too: a row whose delegate is the row's
    // one Tab stop hands its keys over with
    //     Keys.onTabPressed: (event) => list.rowSteps.step(index, 1, event)
    //     Keys.onBacktabPressed: (event) => list.rowSteps.step(index, -1, event)
    // and a row with several stops (an open accordion's controls) hands over each stop's keys.
    readonly property ListRowSteps rowSteps: ListRowSteps { list: list }
    property real leftInset: 16
    property real rightInset: 16
    property real topInset: 16
    property real bottomInset: 32
    readonly property string phase: controller ? controller.state : "initial"
    readonly property bool expanded: UiLogic.isExpanded(Window.window ? Window.window.width : width)
    readonly property real rowWidth: expanded ? Math.min(width - leftInset - rightInset, UiLogic.centeredWidth(width, 1280, 96)) : width - leftInset - rightInset

    Component.onCompleted: {
        _errorShown = phase === "error"
        if (controller && controller.state === "initial")
            controller.loadInitialPage()
    }
    // The error block stays until the phase has moved on, so that its buttons' places are known
    // when the rows take its place straight away.
    property bool _errorShown: false
    onPhaseChanged: {
        if (_errorShown && phase === "loaded")
            retryGuard.arm([errorLoader.item])
        else if (phase !== "loaded")
            retryGuard.disarm()
        _errorShown = phase === "error"
    }

    ListView {
        id: skeletonList
        objectName: "skeletonList"
        anchors.fill: parent
        visible: view.phase === "loading"
        interactive: false
        topMargin: view.topInset
        bottomMargin: view.bottomInset
        model: visible ? view.skeletonCount : 0
        delegate: Item {
            width: skeletonList.width
            height: skeletonLoader.height
            Loader { id: skeletonLoader; x: (parent.width - width) / 2; width: view.rowWidth; sourceComponent: view.skeleton }
        }
    }
    // How far the notice of a failed refresh pushes the rows down while it shows (0 without it).
    readonly property real noticeRoom: listNotice.shown ? listNotice.y + listNotice.height + 8 : 0
    // Rows kept after a refresh that failed: one notice above them, in a band of its own, with
    // "Try Again" (the list also tries again by itself). The rows start below it, so it covers
    // neither the first row nor its buttons.
    Rectangle {
        id: listNotice
        objectName: "refreshNotice"
        readonly property bool shown: !!view.controller && view.controller.refreshFailed && view.phase === "loaded"
        visible: shown
        // Gone with the rows still shown: the refresh it told of was answered.
        onShownChanged: {
            if (shown)
                retryGuard.disarm()
            else if (view.phase === "loaded")
                retryGuard.arm([listNoticeRetry])
        }
        z: 1
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: Math.min(parent.width - 32, listNoticeRow.implicitWidth + 24)
        height: listNoticeRow.implicitHeight + 8
        radius: height / 2
        color: AppTheme.warningBg
        border.width: 1
        border.color: AppTheme.withAlpha(AppTheme.warningClr, 0.4)
        Row {
            id: listNoticeRow
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            AppText {
                objectName: "refreshNoticeText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, view.width - 64 - listNoticeRetry.width)
                elide: Text.ElideRight
                text: view.controller ? view.controller.refreshNotice : ""
                textStyle: "labelMedium"
                color: AppTheme.txtPrimary
            }
            TextActionButton {
                id: listNoticeRetry
                objectName: "refreshNoticeRetry"
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 8
                rightPadding: 8
                topPadding: 4
                bottomPadding: 4
                text: "Try Again"
                textColor: AppTheme.accent
                onClicked: view.controller.refresh()
            }
        }
    }
    Loader {
        id: errorLoader
        objectName: "errorState"
        anchors.fill: parent
        active: view.phase === "error" || view._errorShown
        sourceComponent: view.errorState ? view.errorState : defaultError
    }
    Component {
        id: defaultError
        FriendlyErrorView { onRetry: view.controller.loadInitialPage() }
    }
    Loader {
        objectName: "emptyState"
        anchors.fill: parent
        anchors.topMargin: view.noticeRoom
        active: view.phase === "loaded" && view.controller.count === 0
        sourceComponent: view.emptyState
    }
    ListView {
        id: list
        objectName: "itemList"
        anchors.fill: parent
        anchors.topMargin: view.noticeRoom
        visible: view.phase === "initial" || (view.phase === "loaded" && view.controller.count > 0)
        clip: true
        topMargin: view.topInset
        bottomMargin: view.bottomInset
        boundsBehavior: Flickable.DragOverBounds
        // The row model: a row that changes keeps every other delegate and the scroll position.
        model: view.controller ? view.controller.rows : null
        ScrollBar.vertical: ScrollBar {}
        readonly property real maxExtent: Math.max(0, contentHeight + topMargin + bottomMargin - height)
        function report() {
            if (view.controller)
                view.controller.onScroll(contentY - originY + topMargin * 0, maxExtent)
        }
        onContentYChanged: if (moving || flicking) report()
        onMovementStarted: report()
        onDragEnded: if (contentY < originY - topMargin - 64 && view.controller) view.controller.refresh()
        delegate: FocusScope {
            id: rowSlot
            required property var modelData
            required property int index
            required property bool rowBusy
            width: list.width
            height: rowLoader.height
            // A row reached by Tab becomes the view's current row (the view hands its focus to
            // the current row when rows come in, so the keys stay where they were), comes into
            // view, and the list asks for its next page as the keys near the end, as for a scroll.
            onActiveFocusChanged: {
                if (!activeFocus || !list)
                    return
                // Only for the keys: a control pressed with the pointer keeps the view where it is.
                const f = Window.activeFocusItem
                if (!f || !(f.visualFocus !== undefined ? f.visualFocus : f.activeFocusOnTab))
                    return
                list.currentIndex = index
                list.positionViewAtIndex(index, ListView.Contain)
                list.report()
            }
            Loader {
                id: rowLoader
                x: (parent.width - width) / 2
                width: view.rowWidth
                sourceComponent: view.delegate
                property var modelData: rowSlot.modelData
                property int index: rowSlot.index
                property bool rowBusy: rowSlot.rowBusy
            }
        }
        // The spinner while the next page comes; a next page that failed says so with Retry, as a
        // reader at the end has no further scroll to ask again with.
        footer: LoadMoreFooter {
            width: list.width
            controller: view.controller
            failedText: view.loadMoreFailedText
            Keys.onBacktabPressed: (event) => view.rowSteps.step(list.count, -1, event)
        }
    }
    RetryPressGuard {
        id: retryGuard
        anchors.fill: parent
        z: 2
    }
}
