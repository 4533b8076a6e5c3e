import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Activity

// "/your-activity": the connected social accounts as cards, narrowed by a platform chip; a card
// opens the account's page.
PageScaffold {
    id: page
    objectName: "yourActivityPage"
    property var route: ({})
    property alias viewModel: activity
    title: "Your Activity"
    showBack: true

    YourActivityViewModel { id: activity }
    Component.onCompleted: activity.start()

    Item {
        anchors.fill: parent

        PageIntroCard {
            id: intro
            objectName: "yourActivityIntro"
            x: 16
            y: 12
            width: parent.width - 32
            cardId: "your-activity"
            title: "Your activity"
            body: "Posts you and I have published, with engagement so far. Tap any row to see the full thread."
            example: "the tweet I drafted Monday morning got 340 likes / 27 replies — most replies are negative on healthcare."
        }

        PageStates {
            id: states
            anchors.fill: parent
            anchors.topMargin: intro.shown ? intro.y + intro.height + 8 : 0
            viewModel: activity
            skeleton: Component {
                Item {
                    objectName: "activitySkeleton"
                    Grid {
                        id: skeletonGrid
                        x: 16
                        y: 16
                        width: parent.width - 32
                        columns: activity.columnsFor(width)
                        rowSpacing: 16
                        columnSpacing: 12
                        Repeater {
                            model: 6
                            delegate: Rectangle {
                                width: (skeletonGrid.width - (skeletonGrid.columns - 1) * 12) / skeletonGrid.columns
                                height: 68
                                radius: 12
                                color: AppTheme.bgCard
                                border.width: 1
                                border.color: AppTheme.bdrLight
                                ShimmerLoader { x: 14; y: 14; width: 40; height: 40; borderRadius: 8 }
                                ShimmerLoader { x: 66; y: 18; width: Math.min(140, parent.width - 80); height: 12; borderRadius: 4 }
                                ShimmerLoader { x: 66; y: 38; width: Math.min(80, parent.width - 80); height: 10; borderRadius: 4 }
                            }
                        }
                    }
                }
            }
            errorState: Component {
                Item {
                    Column {
                        objectName: "activityError"
                        anchors.centerIn: parent
                        spacing: 12
                        SvgIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 32; height: 32
                            source: "assets/icons/ui_warning.svg"
                            color: AppTheme.warningClr
                        }
                        // A member who may not see the accounts: the refusal's heading above its
                        // words, and no Retry (the same read would be refused again).
                        AppText {
                            objectName: "activityRefusalTitle"
                            visible: activity.refused
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: activity.refusalTitle
                            size: 20
                            weight: 600
                            color: AppTheme.txtPrimary
                        }
                        AppText {
                            objectName: "activityErrorText"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(implicitWidth, page.width - 48)
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                            text: activity.errorMessage
                            color: AppTheme.txtSecondary
                        }
                        Row {
                            visible: !activity.refused
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 4
                            SvgIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 16; height: 16
                                source: "assets/icons/ui_refresh.svg"
                                color: AppTheme.accent
                            }
                            TextActionButton {
                                objectName: "activityRetry"
                                text: "Retry"
                                textColor: AppTheme.accent
                                onClicked: activity.refresh()
                            }
                        }
                    }
                }
            }
            emptyState: Component {
                Item {
                    Column {
                        objectName: "activityEmpty"
                        anchors.centerIn: parent
                        spacing: 12
                        SvgIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 48; height: 48
                            source: "assets/icons/activity.svg"
                            color: AppTheme.txtTertiary
                        }
                        AppText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "No connected accounts"
                            color: AppTheme.txtSecondary
                        }
                    }
                }
            }
            content: Component {
                Item {
                    GridView {
                        id: grid
                        objectName: "activityGrid"
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        // A cell holds its card and the gaps after it (12 across, 16 down): the
                        // last column's gap runs into the right inset.
                        anchors.rightMargin: 16 - 12
                        clip: true
                        boundsBehavior: Flickable.DragOverBounds
                        readonly property real available: width - 12
                        readonly property int columns: activity.columnsFor(available)
                        cellWidth: width / columns
                        cellHeight: 80 + 16
                        model: activity.cards
                        header: Column {
                            width: grid.available
                            spacing: 12
                            topPadding: 8
                            bottomPadding: 16
                            AppText {
                                objectName: "activityCount"
                                text: activity.countLine
                                color: AppTheme.txtSecondary
                            }
                            Flow {
                                objectName: "activityChips"
                                width: parent.width
                                spacing: 8
                                Repeater {
                                    model: activity.chips
                                    delegate: AbstractButton {
                                        id: chip
                                        required property var modelData
                                        objectName: "chip_" + modelData.key
                                        readonly property bool selected: activity.selection === modelData.key
                                        readonly property color tint: selected ? AppTheme.accent : AppTheme.txtSecondary
                                        height: 32
                                        width: chipRow.implicitWidth + 24
                                        focusPolicy: Qt.StrongFocus
                                        Accessible.name: modelData.label
                                        onClicked: activity.select(modelData.key)
                                        background: Rectangle {
                                            radius: 16
                                            color: chip.selected ? AppTheme.withAlpha(AppTheme.accent, 0.12) : AppTheme.bgCard
                                            border.width: 1
                                            border.color: chip.selected ? AppTheme.accent : AppTheme.bdrLight
                                        }
                                        contentItem: Item {
                                            Row {
                                                id: chipRow
                                                anchors.centerIn: parent
                                                spacing: 6
                                                SvgIcon {
                                                    visible: chip.modelData.icon !== ""
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    width: 14; height: 14
                                                    source: chip.modelData.icon !== "" ? "assets/icons/" + chip.modelData.icon + ".svg" : ""
                                                    color: chip.tint
                                                }
                                                AppText {
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    text: chip.modelData.label
                                                    size: 13
                                                    font.weight: chip.selected ? Font.Bold : Font.Normal
                                                    color: chip.tint
                                                }
                                            }
                                        }
                                        FocusRing { control: chip; ringRadius: 16 }
                                    }
                                }
                            }
                        }
                        delegate: Item {
                            required property var modelData
                            required property int index
                            width: grid.cellWidth
                            height: grid.cellHeight
                            AccountCard {
                                objectName: "accountCard_" + index
                                width: parent.width - 12
                                account: parent.modelData
                                onOpened: (path) => { if (AppScope.router) AppScope.router.push(path) }
                            }
                        }
                    }
                    PullToRefresh {
                        target: grid
                        refreshing: activity.loading
                        color: AppTheme.accent
                        onRefresh: activity.refresh()
                    }
                }
            }
        }
    }
}
