import QtQuick
import QtQml.Models
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Reviews

// "/updates/:postId?platform=": the update the feed handed over, shown as it is; or, opened by a
// link, the post loaded once by its id on its platform ("Loading…", then the post, or "Post
// unavailable" with why). Only a post loaded by id tells the assistant about itself.
PageScaffold {
    id: page
    objectName: "updateDetailPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    readonly property bool handedOver: typeof inputs.update === "string" && inputs.update !== ""
    property alias viewModel: detail
    title: detail.pageTitle
    showBack: detail.hasUpdate
    actions: detail.canOpen ? [openAction] : []

    UpdateDetailViewModel { id: detail }
    Component.onCompleted: {
        if (handedOver) {
            detail.show(inputs.update)
        } else {
            detail.open(inputs.postId || "", inputs.platform || "")
        }
    }

    // A post handed over by the feed registers nothing of its own.
    Instantiator {
        active: !page.handedOver
        model: 1
        delegate: SingleEntityScreenContext {
            objectName: "updateScreenContext"
            moduleId: "updates.detail"
        }
        onObjectAdded: (index, object) => detail.bindScreenContext(object)
    }

    Component {
        id: openAction
        ShellIconButton {
            objectName: "openSourceAction"
            svgAsset: "assets/icons/external.svg"
            iconSize: 18
            tint: AppTheme.txtSecondary
            tip: "Open source"
            onClicked: detail.openSource()
        }
    }

    // Loading, a failed read (with Retry), no such post, or the post.
    PageStates {
        objectName: "updateStates"
        anchors.fill: parent
        viewModel: detail
        skeleton: skeleton
        content: body
        emptyIcon: "article"
        emptyText: detail.message
        retryText: "Retry"
        onRetry: detail.retry()
    }

    Component {
        id: body
        UpdateDetailBody { vm: detail }
    }

    Component {
        id: skeleton
        Item {
            Column {
                objectName: "updateSkeleton"
                x: Math.max(24, (page.width - 800) / 2)
                y: 20
                width: page.width - 2 * x
                spacing: 12
                Rectangle {
                    width: parent.width
                    height: 110
                    radius: 12
                    color: AppTheme.bgCard
                    Row {
                        x: 16
                        y: 16
                        spacing: 10
                        ShimmerLoader { width: 36; height: 36; borderRadius: 18 }
                        Column { spacing: 6; ShimmerLoader { width: 90; height: 10; borderRadius: 4 } ShimmerLoader { width: 60; height: 10; borderRadius: 4 } }
                    }
                    Column {
                        x: 16
                        y: 62
                        spacing: 8
                        ShimmerLoader { width: page.width * 0.5; height: 12; borderRadius: 4 }
                        ShimmerLoader { width: page.width * 0.35; height: 12; borderRadius: 4 }
                    }
                }
                ShimmerLoader { width: parent.width; height: 180; borderRadius: 12 }
                Repeater {
                    model: [1.0, 0.9, 0.75, 0.5]
                    delegate: ShimmerLoader { required property real modelData; width: parent.width * modelData; height: 12; borderRadius: 4 }
                }
            }
        }
    }
}
