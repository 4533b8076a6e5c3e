import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Office

// "/team": statistics of the loaded members and one card per member (two a row from 840 px),
// 20 a page; a card opens the member's page. Pull down to load again.
PageScaffold {
    id: page
    objectName: "teamPage"
    property var route: ({})
    property alias viewModel: team
    title: "Team"
    showBack: true

    TeamPageViewModel {
        id: team
        onPushRoute: function(location) { if (AppScope.router) AppScope.router.push(location) }
    }
    Component.onCompleted: team.start()

    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            width: parent.width
            cardId: "team"
            eyebrow: "Who is on your"
            title: "Team"
            body: "The people working with you. Assign tasks, set permissions, see who's doing what."
            example: "your campaign manager (full access), your social media admin (posts only), your data scientist (read-only)."
        }
        PageStates {
            width: parent.width
            height: parent.height - intro.height
            viewModel: team
            skeleton: skeleton
            content: content
            emptyState: emptyView
            onRetry: team.refresh()
        }
    }

    Component {
        id: skeleton
        Column {
            objectName: "teamSkeleton"
            topPadding: 16
            spacing: 12
            Repeater {
                model: 5
                delegate: ElegantCard {
                    x: 16
                    width: page.width - 32
                    Row {
                        spacing: 12
                        ShimmerLoader { width: 48; height: 48; borderRadius: 24 }
                        Column {
                            spacing: 8
                            ShimmerLoader { width: 160; height: 12; borderRadius: 4 }
                            ShimmerLoader { width: 220; height: 10; borderRadius: 4 }
                            Row { spacing: 6; ShimmerLoader { width: 48; height: 14; borderRadius: 7 } ShimmerLoader { width: 48; height: 14; borderRadius: 7 } }
                        }
                    }
                }
            }
        }
    }
    Component {
        id: emptyView
        Column {
            objectName: "teamEmpty"
            spacing: 8
            topPadding: 80
            SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 64; height: 64; source: "assets/icons/profile.svg"; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.3) }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "No team members"; textStyle: "bodyLarge"; weight: 600; color: AppTheme.txtPrimary }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Invite team members to collaborate on your campaigns"; color: AppTheme.txtSecondary }
        }
    }
    Component {
        id: content
        Flickable {
            id: flick
            objectName: "teamList"
            clip: true
            contentHeight: body.height
            boundsBehavior: Flickable.DragOverBounds
            onDragEnded: if (contentY < -80) team.refresh()
            onContentYChanged: team.scrolled(contentY, height, contentHeight)
            onContentHeightChanged: team.scrolled(contentY, height, contentHeight)
            ScrollBar.vertical: ScrollBar {}
            // The breakpoint reads the window's width, as the kit's lists do, not the page's.
            readonly property bool twoColumns: UiLogic.isExpanded(Window.window ? Window.window.width : width)
            Column {
                id: body
                x: 16
                width: flick.width - 32
                topPadding: 16
                spacing: 16
                Row {
                    objectName: "teamStats"
                    width: parent.width
                    spacing: 12
                    Repeater {
                        model: team.stats
                        delegate: Rectangle {
                            required property var modelData
                            objectName: "stat_" + modelData.label
                            width: (body.width - 12 * (team.stats.length - 1)) / team.stats.length
                            height: 72
                            radius: 10
                            color: AppTheme.bgCard
                            border.width: 1
                            border.color: AppTheme.withAlpha(modelData.color, 0.15)
                            Column {
                                anchors.centerIn: parent
                                spacing: 2
                                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: modelData.count; size: 26; weight: 700; color: modelData.color }
                                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: modelData.label; size: 12; color: AppTheme.txtSecondary }
                            }
                        }
                    }
                }
                Grid {
                    objectName: "memberGrid"
                    width: parent.width
                    columns: flick.twoColumns ? 2 : 1
                    columnSpacing: 20
                    rowSpacing: flick.twoColumns ? 20 : 12
                    Repeater {
                        model: team.members
                        delegate: TeamMemberCard {
                            required property var modelData
                            width: flick.twoColumns ? (body.width - 20) / 2 : body.width
                            member: modelData
                            onOpened: team.open(modelData.userId)
                        }
                    }
                }
                Item {
                    width: parent.width
                    height: team.loadingMore ? 40 : 0
                    SpinnerIndicator { anchors.centerIn: parent; visible: team.loadingMore; width: 20; height: 20 }
                }
                Item { width: 1; height: 24 }
            }
        }
    }
}
