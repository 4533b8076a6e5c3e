import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Goals

// "/strategies": the strategies under six status chips, 25 a page; the route's goalId narrows
// the list to one goal. A row opens the strategy.
PageScaffold {
    id: page
    objectName: "strategiesPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: strategies
    title: "Strategies"
    showBack: true

    StrategiesPageViewModel {
        id: strategies
        onPushRoute: function(location) { if (AppScope.router) AppScope.router.push(location) }
    }
    ScreenContextRegistrar { provider: strategies }
    Component.onCompleted: strategies.start(inputs.goalId ? String(inputs.goalId) : "")

    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            x: 24
            width: parent.width - 48
            cardId: "strategies"
            eyebrow: "What are"
            title: "Strategies"
            body: "The plays I'm running in pursuit of each Goal — the theory of how we'll actually win."
            example: "\"Win Coimbatore South by maxing out OBC turnout in 3 wards\" or \"Grow revenue by upselling existing customers to the Pro tier.\""
        }
        ListView {
            id: chips
            objectName: "filterChips"
            width: parent.width
            height: 52
            orientation: ListView.Horizontal
            spacing: 8
            leftMargin: 24
            rightMargin: 24
            topMargin: 10
            clip: true
            model: strategies.filters
            delegate: AbstractButton {
                id: chip
                required property var modelData
                readonly property bool active: strategies.filter === modelData.key
                objectName: "filter_" + modelData.key
                height: 32
                width: chipText.implicitWidth + 28
                activeFocusOnTab: true
                Accessible.name: modelData.label
                Keys.onReturnPressed: clicked()
                Keys.onSpacePressed: clicked()
                onClicked: strategies.setFilter(modelData.key)
                background: Rectangle {
                    radius: 16
                    color: chip.active ? AppTheme.withAlpha(AppTheme.txtSecondary, 0.16) : AppTheme.bgCard
                    border.width: 1
                    border.color: chip.active ? AppTheme.txtSecondary : AppTheme.bdrNeutral
                    FocusRing { control: chip; ringRadius: 16 }
                }
                contentItem: AppText {
                    id: chipText
                    text: chip.modelData.label
                    size: 13
                    weight: chip.active ? 700 : 500
                    color: AppTheme.txtPrimary
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
        PageStates {
            width: parent.width
            height: parent.height - chips.height - (intro.visible ? intro.height : 0)
            viewModel: strategies
            skeleton: skeleton
            content: listView
            emptyState: emptyCard
            onRetry: strategies.refresh()
        }
    }

    Component {
        id: skeleton
        Column {
            objectName: "strategiesSkeleton"
            topPadding: 12
            spacing: 12
            Repeater {
                model: 4
                delegate: ElegantCard {
                    x: 24
                    width: page.width - 48
                    spacing: 8
                    ShimmerLoader { width: 200; height: 14; borderRadius: 4 }
                    ShimmerLoader { width: page.width - 140; height: 10; borderRadius: 4 }
                    ShimmerLoader { width: 120; height: 10; borderRadius: 4 }
                }
            }
        }
    }
    Component {
        id: emptyCard
        Item {
            ElegantCard {
                objectName: "strategiesEmpty"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 32
                width: Math.min(520, parent.width - 48)
                padding: 28
                spacing: 12
                SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 48; height: 48; source: "assets/icons/target.svg"; color: AppTheme.withAlpha(AppTheme.accent, 0.6) }
                AppText { objectName: "emptyTitle"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: strategies.emptyTitle; textStyle: "titleMedium"; weight: 600; color: AppTheme.txtPrimary; wrapMode: Text.Wrap }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: strategies.emptyBody; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; elide: Text.ElideNone }
                PrimaryButton { objectName: "emptyButton"; visible: strategies.emptyButton.length > 0; anchors.horizontalCenter: parent.horizontalCenter; text: strategies.emptyButton; onClicked: strategies.emptyAction() }
            }
        }
    }
    Component {
        id: listView
        ListView {
            id: list
            objectName: "strategiesList"
            clip: true
            spacing: 12
            topMargin: 8
            bottomMargin: 24
            model: strategies.rows
            onContentYChanged: strategies.onScroll(contentY + topMargin, Math.max(0, contentHeight + topMargin + bottomMargin - height))
            PullToRefresh { target: list; onRefresh: strategies.refresh() }
            // Tab and Shift+Tab go strategy by strategy, the ones scrolled away too.
            ListRowSteps { id: steps; list: list }
            delegate: ElegantCard {
                id: row
                required property var modelData
                required property int index
                objectName: "strategyRow-" + modelData.id
                x: 24
                width: list.width - 48
                tappable: true
                spacing: 6
                onTapped: strategies.open(modelData.id)
                Keys.onTabPressed: (event) => steps.step(index, 1, event)
                Keys.onBacktabPressed: (event) => steps.step(index, -1, event)
                Row {
                    width: parent.width
                    spacing: 8
                    AppText { width: Math.min(implicitWidth, parent.width - 140); text: row.modelData.name; weight: 600; color: AppTheme.txtPrimary }
                    ElegantToneChip { objectName: "draftChip"; visible: row.modelData.showDraftChip; label: "Draft"; tone: "info"; anchors.verticalCenter: parent.verticalCenter }
                    ElegantToneChip { objectName: "statusChip"; label: row.modelData.statusLabel; tone: row.modelData.statusTone; anchors.verticalCenter: parent.verticalCenter }
                }
                AppText { visible: row.modelData.narrative.length > 0; width: parent.width; text: row.modelData.narrative; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight }
                AppText { objectName: "scopeLine"; text: row.modelData.scopeLine; textStyle: "bodySmall"; color: AppTheme.txtTertiary }
            }
            footer: Item {
                width: list.width
                height: strategies.list.isLoadingMore ? 48 : 0
                SpinnerIndicator { anchors.centerIn: parent; visible: strategies.list.isLoadingMore; width: 20; height: 20 }
            }
        }
    }
}
