import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Chat
import App.Views.Reviews

// "/digest/latest" and "/digest/:id": one brief with its date and time, its audio card and its
// Markdown body. "View History" opens every brief once one is shown.
PageScaffold {
    id: page
    objectName: "digestDetailPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: detail
    title: detail.title
    showBack: true
    // With nothing to go back to, the dashboard.
    backAction: function() { if (AppScope.router) AppScope.router.back("/dashboard") }
    actions: detail.hasDigest ? [historyAction] : []

    DigestDetailViewModel { id: detail }
    Component.onCompleted: detail.start(inputs.id || "")

    SingleEntityScreenContext {
        id: screenContext
        objectName: "digestScreenContext"
        moduleId: "digests.detail"
        Component.onCompleted: detail.bindScreenContext(screenContext)
    }

    Component {
        id: historyAction
        ShellIconButton {
            objectName: "viewHistoryAction"
            svgAsset: "assets/icons/history.svg"
            iconSize: 18
            tint: AppTheme.txtSecondary
            tip: "View History"
            onClicked: if (AppScope.router) AppScope.router.push("/digests")
        }
    }

    PageStates {
        anchors.fill: parent
        viewModel: detail
        skeleton: skeleton
        content: body
        emptyIcon: "newspaper"
        emptyTitle: "No digest available"
        emptyText: "Check back later for your daily brief"
        retryText: "Retry"
        onRetry: detail.retry()
    }

    Component {
        id: skeleton
        // The state view sizes what it shows to itself: the column keeps its own width inside.
        Item {
            Column {
                id: bars
                objectName: "digestSkeleton"
                x: Math.max(24, (parent.width - 800) / 2)
                y: 20
                width: parent.width - 2 * x
                spacing: 12
                Rectangle { width: bars.width; height: 120; radius: 16; color: AppTheme.bgCard }
                Repeater {
                    model: 5
                    delegate: ShimmerLoader { width: bars.width; height: 14; borderRadius: 4 }
                }
            }
        }
    }

    Component {
        id: body
        Flickable {
            id: flick
            objectName: "digestBody"
            clip: true
            contentWidth: width
            contentHeight: column.implicitHeight + 48
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: column
                x: Math.max(24, (flick.width - 800) / 2)
                y: 20
                width: flick.width - 2 * x
                spacing: 16
                Row {
                    spacing: 8
                    AppText {
                        objectName: "digestDate"
                        text: detail.dateText
                        textFormat: Text.PlainText
                        textStyle: "titleSmall"
                        weight: Font.DemiBold
                        color: AppTheme.txtPrimary
                    }
                    AppText {
                        objectName: "digestTime"
                        anchors.baseline: parent.children[0].baseline
                        text: detail.timeText
                        textFormat: Text.PlainText
                        textStyle: "bodySmall"
                        color: AppTheme.txtSecondary
                    }
                }
                DigestAudioCard { width: parent.width; vm: detail }
                MarkdownText {
                    objectName: "digestContent"
                    width: parent.width
                    text: detail.content
                    variant: "digest"
                }
            }
        }
    }
}
