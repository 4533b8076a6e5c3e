import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Home

// "/unified-home" in a narrow window: the placeholder layout while the session context and the
// current team are made known, the error with Retry when they cannot be, then the mobile home.
Rectangle {
    id: page
    objectName: "unifiedHomePage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    color: AppTheme.bg

    UnifiedHomeViewModel {
        id: homeContext
        objectName: "unifiedHomeViewModel"
        Component.onCompleted: start()
    }

    PageStates {
        anchors.fill: parent
        viewModel: homeContext
        skeleton: skeletonHome
        content: mobileHome
        errorTitle: "Unable to load home"
        retryText: "Retry"
        onRetry: homeContext.retry()
    }

    Component {
        id: mobileHome
        MobileHomePage {
            conversationId: page.inputs.conversationId ? String(page.inputs.conversationId) : ""
            from: page.inputs.from ? String(page.inputs.from) : ""
            hasTeamMemberships: homeContext.hasTeamMemberships
        }
    }

    // The avatar header, the widget cards and the composer bar, as still boxes.
    Component {
        id: skeletonHome
        Item {
            id: skeleton
            objectName: "homeSkeleton"
            readonly property color box: AppTheme.withAlpha(AppTheme.txtSecondary, 0.1)
            Row {
                x: 16; y: 16
                spacing: 12
                Rectangle { width: 48; height: 48; radius: 24; color: skeleton.box }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Rectangle { width: 120; height: 16; radius: 8; color: skeleton.box }
                    Rectangle { width: 80; height: 12; radius: 8; color: skeleton.box }
                }
            }
            Column {
                x: 16; y: 16 + 48 + 16
                width: parent.width - 32
                spacing: 12
                Rectangle { width: parent.width; height: 100; radius: 18; color: skeleton.box }
                Rectangle { width: parent.width; height: 80; radius: 18; color: skeleton.box }
                Rectangle { width: parent.width; height: 80; radius: 18; color: skeleton.box }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 76
                radius: 24
                color: AppTheme.bgCard
                Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 24; color: AppTheme.bgCard }
                Row {
                    anchors { fill: parent; margins: 16 }
                    spacing: 16
                    Rectangle { width: 32; height: 32; radius: 8; color: skeleton.box; anchors.verticalCenter: parent.verticalCenter }
                    Rectangle { width: parent.width - 32 - 44 - 32; height: 44; radius: 12; color: skeleton.box; anchors.verticalCenter: parent.verticalCenter }
                    Rectangle { width: 44; height: 44; radius: 22; color: skeleton.box; anchors.verticalCenter: parent.verticalCenter }
                }
            }
        }
    }
}
