import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Broadcast

// "/broadcast/saga/:sagaId": one broadcast: who started it, its status and dates, the way back to
// its conversation, and a card per post. Loaded once; "Try Again" after a failure.
PageScaffold {
    id: page
    objectName: "broadcastSagaPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: saga
    title: "Broadcast Details"
    showBack: true

    BroadcastSagaViewModel {
        id: saga
        onPushRoute: function(location) { if (AppScope.router) AppScope.router.push(location) }
    }
    SingleEntityScreenContext {
        id: screenContext
        moduleId: "broadcasts.detail"
        contextTitle: "This broadcast"
    }
    Component.onCompleted: {
        saga.bindScreenContext(screenContext)
        saga.start(inputs.sagaId || "", inputs.conversationId || "", inputs.conversationId !== undefined)
    }

    PageStates {
        anchors.fill: parent
        viewModel: saga
        skeleton: Component {
            Item {
                SpinnerIndicator { objectName: "sagaLoading"; anchors.centerIn: parent; width: 32; height: 32 }
            }
        }
        errorState: Component {
            BroadcastErrorView { message: saga.errorMessage; onRetry: saga.reload() }
        }
        emptyState: Component {
            Item {
                AppText { objectName: "sagaNoData"; anchors.centerIn: parent; text: "No data available"; color: AppTheme.txtSecondary }
            }
        }
        content: Component {
            ListView {
                id: list
                objectName: "sagaDetail"
                clip: true
                spacing: 12
                topMargin: 16
                bottomMargin: 32
                model: saga.detail.posts || []
                // Tab and Shift+Tab go post by post to their links, the posts not yet made too.
                ListRowSteps { id: steps; list: list }
                header: Column {
                    x: 16
                    width: list.width - 32
                    spacing: 12
                    bottomPadding: 12
                    Rectangle {
                        objectName: "sagaHeader"
                        width: parent.width
                        height: headerBody.implicitHeight + 32
                        radius: 12
                        color: AppTheme.bgCard
                        border.width: 1
                        border.color: AppTheme.bdrLight
                        Column {
                            id: headerBody
                            x: 16
                            y: 16
                            width: parent.width - 32
                            spacing: 12
                            Item {
                                width: parent.width
                                height: Math.max(headerTitle.implicitHeight, headerBadge.height)
                                AppText {
                                    id: headerTitle
                                    objectName: "sagaTitle"
                                    width: parent.width - headerBadge.width - 8
                                    text: saga.detail.title || ""
                                    size: 20
                                    weight: 700
                                    wrapMode: Text.Wrap
                                }
                                BroadcastStatusBadge {
                                    id: headerBadge
                                    anchors.right: parent.right
                                    label: saga.detail.status || ""
                                    tone: saga.detail.statusColor || ""
                                }
                            }
                            Row {
                                spacing: 10
                                InitialAvatar { width: 36; initial: saga.detail.initial || "?" }
                                Column {
                                    anchors.verticalCenter: parent.verticalCenter
                                    AppText { objectName: "sagaInitiator"; text: saga.detail.initiator || ""; weight: 600 }
                                    AppText { text: "Initiated this broadcast"; size: 12; color: AppTheme.txtSecondary }
                                }
                            }
                            Rectangle { width: parent.width; height: 1; color: AppTheme.dividerClr }
                            Row {
                                spacing: 6
                                SvgIcon { width: 14; height: 14; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/ui_calendar.svg"; color: AppTheme.txtSecondary }
                                AppText { objectName: "sagaCreated"; text: saga.detail.created || ""; size: 13; color: AppTheme.txtSecondary }
                            }
                            Row {
                                visible: (saga.detail.completed || "") !== ""
                                spacing: 6
                                SvgIcon { width: 14; height: 14; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/ui_check.svg"; color: "#0F7B0F" }
                                AppText { objectName: "sagaCompleted"; text: saga.detail.completed || ""; size: 13; color: AppTheme.txtSecondary }
                            }
                            Rectangle {
                                visible: conversation.visible
                                width: parent.width; height: 1; color: AppTheme.dividerClr
                            }
                            AbstractButton {
                                id: conversation
                                objectName: "viewConversation"
                                visible: (saga.detail.conversationId || "") !== ""
                                width: parent.width
                                height: 40
                                activeFocusOnTab: true
                                Accessible.name: "View Conversation"
                                onClicked: saga.openConversation()
                                background: Rectangle {
                                    radius: 8
                                    color: AppTheme.withAlpha("#3D4A94", 0.08)
                                    border.width: 1
                                    border.color: AppTheme.withAlpha("#3D4A94", 0.2)
                                    FocusRing { control: conversation; ringRadius: 8 }
                                }
                                contentItem: Item {
                                    Row {
                                        x: 12
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: 6
                                        SvgIcon { width: 14; height: 14; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/conversation.svg"; color: AppTheme.accentTextFor(AppTheme.isDark, "#3D4A94") }
                                        AppText { text: "View Conversation"; size: 13; weight: 600; color: AppTheme.accentTextFor(AppTheme.isDark, "#3D4A94") }
                                    }
                                    SvgIcon { anchors.right: parent.right; anchors.rightMargin: 12; anchors.verticalCenter: parent.verticalCenter; width: 12; height: 12; source: "assets/icons/ui_chevron_right.svg"; color: AppTheme.accentTextFor(AppTheme.isDark, "#3D4A94") }
                                }
                            }
                        }
                    }
                    AppText {
                        objectName: "postsLabel"
                        text: saga.detail.postsLabel || ""
                        size: 12
                        weight: 700
                        letterSpacing: 0.8
                        color: AppTheme.txtSecondary
                    }
                }
                delegate: PostCard {
                    id: postRow
                    required property var modelData
                    required property int index
                    x: 16
                    width: list.width - 32
                    post: modelData
                    onLiveOpened: function(url) { saga.openLivePost(url) }
                    onStepKeys: (delta, event) => steps.step(postRow.index, delta, event)
                }
            }
        }
    }
}
