import QtQuick
import App.Core
import App.Theme

// The states of a page, read from its view model's standard properties (an AsyncViewModel):
// `skeleton` while `loading`, the error with its message (under `errorTitle` when set) and
// "Try Again" (the `retry` signal, or `retryText`) when `errorMessage` is set (a refusal under the
// view model's `refusalTitle`, without "Try Again"), the empty state
// when `empty`, else `content`. The empty state is
// an icon, a title and a line (`emptyIcon`, `emptyTitle`, `emptyText`) unless the page gives its
// own `emptyState`. A reload that failed while the page kept what it showed leaves that on screen
// under one notice (the view model's `refreshNotice`) with "Try Again", in a band of its own above
// it (`noticeRoom` tall while it shows), or over its top where the page says its top is free
// (`noticeTakesRoom: false`). A list of the content that
// is made anew (loaded again after an action, its rows replaced) gives the keys back to the row
// that held them (ListFocusKeeper). The error or the notice that gives way by itself (a load tried
// again unasked was answered) leaves no press meant for its "Try Again" to what is there now
// (RetryPressGuard).
Item {
    id: pageStates
    property AsyncViewModel viewModel
    property Component skeleton
    property Component content
    property Component emptyState: defaultEmpty
    // A page with its own error card gives it here; it calls `retry()` itself.
    property Component errorState: errorView
    property string emptyIcon: "ui_check"
    property string emptyTitle: ""
    property string emptyText: ""
    // The error's heading above its message (none when empty) and the retry button's label.
    property string errorTitle: ""
    property string retryText: "Try Again"
    // Whether the notice of a failed reload takes a band of its own above the content, pushing it
    // down, rather than floating over its top. Every page's content starts at its top with what the
    // user needs (a title, a filter bar, a table's header row, the first row and its buttons), so
    // the band is the rule; only content with nothing under the notice's place may float it.
    property bool noticeTakesRoom: true
    // How far the band pushes the content down while it shows (0 without it): a page sized by what
    // it shows adds it to its height, so the content's foot is not pushed out of its place.
    readonly property real noticeRoom: noticeTakesRoom && notice.shown ? notice.y + notice.height + 8 : 0
    signal retry()

    // "loading", "error", "empty" or "content"
    readonly property string phase: !viewModel ? "content"
                                    : viewModel.loading ? "loading"
                                    : viewModel.errorMessage !== "" ? "error"
                                    : viewModel.empty ? "empty" : "content"

    // The error block stays until the phase has moved on, so that its buttons' places are known
    // when what loaded takes its place straight away.
    property bool _errorShown: false
    onPhaseChanged: {
        if (_errorShown && (phase === "content" || phase === "empty"))
            retryGuard.arm([stateLoader.item])
        else if (phase !== "content" && phase !== "empty")
            retryGuard.disarm()
        _errorShown = phase === "error"
    }
    Component.onCompleted: _errorShown = phase === "error"

    Loader {
        id: stateLoader
        objectName: "pageState_" + pageStates.phase
        anchors.fill: parent
        anchors.topMargin: pageStates.noticeRoom
        onLoaded: focusKeeper.contentChanged()
        sourceComponent: pageStates.phase === "error" || pageStates._errorShown ? pageStates.errorState
                         : pageStates.phase === "loading" ? pageStates.skeleton
                         : pageStates.phase === "empty" ? pageStates.emptyState : pageStates.content
    }

    ListFocusKeeper {
        id: focusKeeper
        area: stateLoader
    }

    Rectangle {
        id: notice
        objectName: "refreshNotice"
        readonly property bool shown: !!pageStates.viewModel && pageStates.viewModel.refreshNotice !== ""
                                      && (pageStates.phase === "content" || pageStates.phase === "empty")
        visible: shown
        // Gone with what it stood over still shown: the load it told of was answered.
        onShownChanged: {
            if (shown)
                retryGuard.disarm()
            else if (pageStates.phase === "content" || pageStates.phase === "empty")
                retryGuard.arm([retryNotice])
        }
        z: 1
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: Math.min(parent.width - 32, noticeRow.implicitWidth + 24)
        height: noticeRow.implicitHeight + 8
        radius: height / 2
        color: AppTheme.warningBg
        border.width: 1
        border.color: AppTheme.withAlpha(AppTheme.warningClr, 0.4)
        Row {
            id: noticeRow
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            AppText {
                objectName: "refreshNoticeText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, pageStates.width - 64 - retryNotice.width)
                elide: Text.ElideRight
                text: pageStates.viewModel ? pageStates.viewModel.refreshNotice : ""
                textStyle: "labelMedium"
                color: AppTheme.txtPrimary
            }
            TextActionButton {
                id: retryNotice
                objectName: "refreshNoticeRetry"
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 8
                rightPadding: 8
                topPadding: 4
                bottomPadding: 4
                text: pageStates.retryText
                textColor: AppTheme.accent
                onClicked: pageStates.retry()
            }
        }
    }

    RetryPressGuard {
        id: retryGuard
        anchors.fill: parent
        z: 2
    }

    Component {
        id: errorView
        Column {
            objectName: "pageError"
            spacing: 16
            topPadding: 80
            SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; color: AppTheme.withAlpha(AppTheme.toneColor("critical"), 0.5); width: 48; height: 48; source: "assets/icons/ui_warning.svg" }
            readonly property bool refused: !!pageStates.viewModel && pageStates.viewModel.refused
            readonly property string title: refused ? pageStates.viewModel.refusalTitle : pageStates.errorTitle
            AppText { objectName: "pageErrorTitle"; visible: parent.title !== ""; anchors.horizontalCenter: parent.horizontalCenter; text: parent.title; size: 20; weight: 600; color: AppTheme.txtPrimary }
            AppText {
                objectName: "pageErrorMessage"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, pageStates.width - 48)
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: pageStates.viewModel ? pageStates.viewModel.errorMessage : ""
                color: AppTheme.txtPrimary
            }
            // A refusal is not tried again: the same read would be refused again.
            CleanButton { objectName: "tryAgain"; visible: !parent.refused; anchors.horizontalCenter: parent.horizontalCenter; text: pageStates.retryText; onClicked: pageStates.retry() }
        }
    }
    Component {
        id: defaultEmpty
        Column {
            objectName: "pageEmpty"
            spacing: 8
            topPadding: 80
            SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 48; height: 48; source: "assets/icons/" + pageStates.emptyIcon + ".svg"; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.5) }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: pageStates.emptyTitle; textStyle: "bodyLarge"; weight: 600; color: AppTheme.txtPrimary }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: pageStates.emptyText; color: AppTheme.txtSecondary }
        }
    }
}
