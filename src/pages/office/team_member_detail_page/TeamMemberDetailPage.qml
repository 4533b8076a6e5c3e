import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Office

// "/team/member/:userId": who the member is, the introduction, the permissions by group and the
// task summary. "Edit" (for those who may manage the team) opens the editor. Pull down to reload.
PageScaffold {
    id: page
    objectName: "teamMemberDetailPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: detail
    title: detail.title
    showBack: true
    actions: detail.loaded && detail.canEdit ? [editAction] : []

    Component {
        id: editAction
        TextActionButton {
            objectName: "editMember"
            text: "Edit"
            textColor: AppTheme.accentTextFor(AppTheme.isDark, "#3D4A94")
            onClicked: detail.edit()
        }
    }

    TeamMemberDetailViewModel {
        id: detail
        userId: page.inputs.userId || ""
        onPushRoute: function(location) { if (AppScope.router) AppScope.router.push(location) }
    }
    SingleEntityScreenContext {
        id: screenContext
        moduleId: "team.detail"
        contextTitle: "This team member"
        Component.onCompleted: detail.describeTo(screenContext)
    }
    Component.onCompleted: detail.load()
    StackView.onActivated: detail.shownAgain()

    PageStates {
        anchors.fill: parent
        viewModel: detail
        skeleton: skeleton
        content: content
        onRetry: detail.load()
    }

    Component {
        id: skeleton
        Column {
            objectName: "memberSkeleton"
            topPadding: 16
            spacing: 16
            ElegantCard {
                x: 16; width: page.width - 32
                Row {
                    spacing: 16
                    ShimmerLoader { width: 64; height: 64; borderRadius: 32 }
                    Column { spacing: 8; ShimmerLoader { width: 180; height: 16; borderRadius: 4 } ShimmerLoader { width: 220; height: 12; borderRadius: 4 } }
                }
            }
            ShimmerLoader { x: 16; width: 120; height: 14; borderRadius: 4 }
            Flow {
                x: 16; width: page.width - 32; spacing: 12
                Repeater { model: 6; delegate: ShimmerLoader { width: (page.width - 56) / 3; height: 40; borderRadius: 8 } }
            }
        }
    }

    Component {
        id: content
        Flickable {
            id: flick
            objectName: "memberContent"
            clip: true
            contentHeight: Math.max(body.height + 24, height + 1)
            boundsBehavior: Flickable.DragOverBounds
            PullToRefresh { target: flick; onRefresh: detail.load() }
            ScrollBar.vertical: ScrollBar {}
            // The breakpoint reads the window's width, as the kit's lists do, not the page's.
            readonly property bool expanded: UiLogic.isExpanded(Window.window ? Window.window.width : width)
            readonly property var header: detail.header
            readonly property color roleColor: header.roleColor ? header.roleColor : AppTheme.txtSecondary
            Column {
                id: body
                x: 16
                y: 16
                width: flick.width - 32
                spacing: 20
                ElegantCard {
                    objectName: "profileHeader"
                    width: parent.width
                    Row {
                        spacing: 16
                        Rectangle {
                            width: 64; height: 64; radius: 32
                            gradient: Gradient {
                                GradientStop { position: 0; color: AppTheme.withAlpha(flick.roleColor, 0.20) }
                                GradientStop { position: 1; color: AppTheme.withAlpha(flick.roleColor, 0.08) }
                            }
                            border.width: 2
                            border.color: AppTheme.withAlpha(flick.roleColor, 0.3)
                            clip: true
                            AppText {
                                objectName: "detailInitial"
                                anchors.centerIn: parent
                                visible: avatarImage.status !== Image.Ready
                                text: flick.header.initial || "?"
                                size: 24; weight: 700
                                color: AppTheme.withAlpha(flick.roleColor, 0.8)
                            }
                            Image {
                                id: avatarImage
                                anchors.fill: parent
                                anchors.margins: 2
                                source: flick.header.avatar || ""
                                fillMode: Image.PreserveAspectCrop
                                asynchronous: true
                                visible: status === Image.Ready
                                sourceSize.width: 128; sourceSize.height: 128
                            }
                        }
                        Column {
                            width: body.width - 64 - 16 - 32
                            spacing: 4
                            AppText { objectName: "detailName"; width: parent.width; text: flick.header.name || ""; size: 20; weight: 600; color: AppTheme.txtPrimary; elide: Text.ElideRight }
                            AppText { width: parent.width; text: flick.header.email || ""; color: AppTheme.txtSecondary; elide: Text.ElideRight }
                            AppText { visible: (flick.header.phone || "") !== ""; text: flick.header.phone || ""; size: 12; color: AppTheme.txtSecondary }
                            Flow {
                                objectName: "detailTags"
                                width: parent.width
                                spacing: 6
                                Repeater {
                                    model: flick.header.tags || []
                                    delegate: MemberTag {
                                        required property var modelData
                                        text: modelData.text
                                        tagColor: modelData.color ? modelData.color : AppTheme.txtSecondary
                                    }
                                }
                            }
                        }
                    }
                }
                ElegantCard {
                    objectName: "introductionCard"
                    visible: detail.introduction !== ""
                    width: parent.width
                    Column {
                        width: body.width - 32
                        spacing: 8
                        AppText { text: "Introduction"; weight: 600; color: AppTheme.txtPrimary }
                        AppText { width: parent.width; text: detail.introduction; wrapMode: Text.Wrap; color: AppTheme.txtSecondary }
                    }
                }
                Column {
                    objectName: "permissionsSection"
                    visible: detail.permissionGroups.length > 0
                    width: parent.width
                    spacing: 12
                    AppText { text: "Permissions"; textStyle: "titleMedium"; weight: 700; color: AppTheme.txtPrimary }
                    Repeater {
                        model: detail.permissionGroups
                        delegate: Column {
                            required property var modelData
                            objectName: "group_" + modelData.name
                            width: body.width
                            spacing: 8
                            AppText { text: modelData.name; size: 12; weight: 600; color: AppTheme.txtSecondary }
                            Flow {
                                width: parent.width
                                spacing: 12
                                Repeater {
                                    model: modelData.items
                                    delegate: Rectangle {
                                        required property var modelData
                                        objectName: "permission_" + modelData.key
                                        width: flick.expanded ? (body.width - 24) / 3 : (body.width - 12) / 2
                                        height: 40
                                        radius: 8
                                        color: AppTheme.bgCard
                                        border.width: AppTheme.hairline
                                        border.color: AppTheme.bdrLight
                                        Row {
                                            x: 12
                                            anchors.verticalCenter: parent.verticalCenter
                                            spacing: 8
                                            SvgIcon {
                                                anchors.verticalCenter: parent.verticalCenter
                                                width: 16
                                                height: 16
                                                source: modelData.granted ? "assets/icons/ui_check.svg" : "assets/icons/ui_close.svg"
                                                color: modelData.granted ? AppTheme.withAlpha("#0F7B0F", 0.8) : AppTheme.withAlpha(AppTheme.txtSecondary, 0.3)
                                            }
                                            AppText {
                                                id: chipLabel
                                                anchors.verticalCenter: parent.verticalCenter
                                                width: parent.parent.width - 48
                                                text: modelData.label
                                                elide: Text.ElideRight
                                                size: 13
                                                weight: modelData.granted ? 500 : 400
                                                color: modelData.granted ? AppTheme.txtPrimary : AppTheme.withAlpha(AppTheme.txtSecondary, 0.5)
                                            }
                                        }
                                        // A label cut to the card's width is read whole on hover.
                                        HoverHandler { id: chipHover }
                                        ToolTipSlot { shown: chipHover.hovered && chipLabel.truncated; text: modelData.label }
                                    }
                                }
                            }
                        }
                    }
                }
                Column {
                    objectName: "taskSummary"
                    width: parent.width
                    spacing: 12
                    AppText { text: "Task Summary"; textStyle: "titleMedium"; weight: 700; color: AppTheme.txtPrimary }
                    Row {
                        width: parent.width
                        spacing: 12
                        Repeater {
                            model: detail.taskStats
                            delegate: Rectangle {
                                required property var modelData
                                objectName: "taskStat_" + modelData.label
                                width: (body.width - 36) / 4
                                height: 72
                                radius: 10
                                color: AppTheme.bgCard
                                border.width: AppTheme.hairline
                                border.color: AppTheme.bdrLight
                                Column {
                                    anchors.centerIn: parent
                                    spacing: 2
                                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: modelData.count; size: 24; weight: 700; color: modelData.color }
                                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: modelData.label; size: 12; color: AppTheme.txtSecondary }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
