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
        // One list over the member rows that makes delegates only for the cards in view and reuses
        // them as the list scrolls (a GridView of Qt 6.4 makes every card anew as it comes into
        // view, whatever its reuseItems); the statistics ride along as its header. Two cards a row:
        // a row's second card is drawn beside the first by its own delegate, which takes no height
        // of its own, so the list stacks rows.
        ListView {
            id: grid
            objectName: "memberGrid"
            clip: true
            reuseItems: true
            boundsBehavior: Flickable.DragOverBounds
            leftMargin: 16
            rightMargin: 16
            topMargin: 16
            // The breakpoint reads the window's width, as the kit's lists do, not the page's.
            readonly property bool twoColumns: UiLogic.isExpanded(Window.window ? Window.window.width : width)
            readonly property int columns: twoColumns ? 2 : 1
            readonly property real columnSpacing: 20
            readonly property real rowSpacing: twoColumns ? 20 : 12
            readonly property real bodyWidth: width - leftMargin - rightMargin
            readonly property real cardWidth: twoColumns ? (bodyWidth - columnSpacing) / 2 : bodyWidth
            readonly property real rowHeight: 80 + rowSpacing
            // A row's second card lies a row above its delegate's place: the list makes the
            // delegate below the view's end with the row it belongs to.
            displayMarginEnd: rowHeight
            model: team.rows
            function report() { team.scrolled(contentY - originY - topMargin, height, contentHeight) }
            onContentYChanged: report()
            onContentHeightChanged: report()
            onDragEnded: if (contentY < originY - topMargin - 80) team.refresh()
            ScrollBar.vertical: ScrollBar {}
            // Tab and Shift+Tab go member by member in the team's order, the cards scrolled away
            // too: the chain of the cards made as they came into view skipped the ones out of
            // sight.
            ListRowSteps { id: steps; list: grid }
            header: Column {
                width: grid.bodyWidth
                spacing: 0
                Row {
                    objectName: "teamStats"
                    width: parent.width
                    spacing: 12
                    Repeater {
                        model: team.stats
                        delegate: Rectangle {
                            required property var modelData
                            objectName: "stat_" + modelData.label
                            width: (grid.bodyWidth - 12 * (team.stats.length - 1)) / team.stats.length
                            height: 72
                            radius: 10
                            color: AppTheme.bgCard
                            border.width: 1
                            border.color: AppTheme.withAlpha(modelData.color, 0.15)
                            Column {
                                anchors.centerIn: parent
                                spacing: 2
                                // The role's colour as text: the deep indigo and green lifted to read on a dark card.
                                AppText { objectName: "statCount"; anchors.horizontalCenter: parent.horizontalCenter; text: modelData.count; size: 26; weight: 700; color: AppTheme.accentTextFor(AppTheme.isDark, modelData.color) }
                                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: modelData.label; size: 12; color: AppTheme.txtSecondary }
                            }
                        }
                    }
                }
                Item { width: 1; height: 16 }
            }
            delegate: Item {
                id: cell
                required property var modelData
                required property int index
                readonly property bool second: grid.twoColumns && index % 2 === 1
                width: grid.bodyWidth
                height: second ? 0 : grid.rowHeight
                TeamMemberCard {
                    x: cell.second ? grid.cardWidth + grid.columnSpacing : 0
                    y: cell.second ? -grid.rowHeight : 0
                    width: grid.cardWidth
                    member: cell.modelData
                    onOpened: team.open(cell.modelData.userId)
                    Keys.onTabPressed: (event) => steps.step(cell.index, 1, event)
                    Keys.onBacktabPressed: (event) => steps.step(cell.index, -1, event)
                }
            }
            footer: Item {
                width: grid.bodyWidth
                height: (team.loadingMore ? 40 : 0) + 24 - grid.rowSpacing
                SpinnerIndicator { anchors.horizontalCenter: parent.horizontalCenter; y: 10; visible: team.loadingMore; width: 20; height: 20 }
            }
        }
    }
}
