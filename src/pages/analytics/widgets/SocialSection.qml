import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The analytics page's body under its range row: the placeholder while the range loads, the
// error or the empty notice, else the four tiles, the follower chart and the account cards by
// platform. It draws the view model's state and changes nothing of it; pull to refresh and the
// "Try Again" of a refresh that failed over the figures work on the analytics themselves.
PageStates {
    id: section
    objectName: "socialSection"
    property AnalyticsViewModel analytics
    viewModel: analytics
    onRetry: section.analytics.refresh()

    // A notice in place of the figures is pulled like them: a read that failed, or found nothing,
    // is read again once the service is back or an account is connected.
    component PullableNotice: Flickable {
        id: notice
        default property alias body: holder.data
        signal pulled()
        contentWidth: width
        contentHeight: height
        // As tall as the notice: pulled down all the same.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        PullToRefresh { target: notice; onRefresh: notice.pulled() }
        Item { id: holder; width: notice.width; height: notice.height }
    }

    skeleton: Component {
        Item {
            objectName: "socialLoading"
            Column {
                x: 16
                y: 8
                width: parent.width - 32
                spacing: 16
                MetricSkeletonGrid { width: parent.width }
                ShimmerLoader { width: parent.width; height: 200; borderRadius: 12 }
            }
        }
    }
    errorState: Component {
        PullableNotice {
            onPulled: section.analytics.refresh()
            Column {
                objectName: "socialError"
                anchors.centerIn: parent
                spacing: 12
                SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 36; height: 36; source: "assets/icons/ui_alert.svg"; color: "#E53E3E" }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: section.analytics ? section.analytics.errorMessage : ""; color: AppTheme.txtPrimary }
            }
        }
    }
    emptyState: Component {
        PullableNotice {
            onPulled: section.analytics.refresh()
            Column {
                objectName: "socialEmpty"
                anchors.centerIn: parent
                spacing: 12
                SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 40; source: "assets/icons/analytics.svg"; color: AppTheme.txtMuted }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Connect social accounts to start tracking"; color: AppTheme.txtSecondary }
            }
        }
    }
    content: Component {
        Flickable {
            id: scroller
            objectName: "socialContent"
            clip: true
            contentWidth: width
            contentHeight: column.implicitHeight + 32
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            PullToRefresh { target: scroller; onRefresh: section.analytics.refresh() }
            Column {
                id: column
                x: 16
                y: 8
                width: scroller.width - 32
                spacing: 16
                Grid {
                    id: tiles
                    objectName: "metricsGrid"
                    width: parent.width
                    // Two columns; a wide pane puts the four in one row rather than tiles a hand tall.
                    columns: width >= 840 ? 4 : 2
                    spacing: 12
                    readonly property real tileWidth: (width - (columns - 1) * spacing) / columns
                    Repeater {
                        model: section.analytics ? section.analytics.tiles : []
                        delegate: AnalyticsMetricCard {
                            required property var modelData
                            width: tiles.tileWidth
                            height: tiles.tileWidth / 1.4
                            icon: modelData.icon
                            tint: modelData.color
                            label: modelData.label
                            value: modelData.value
                        }
                    }
                }
                FollowerChart {
                    visible: !!section.analytics && section.analytics.chartVisible
                    width: parent.width
                    viewModel: section.analytics
                }
                AppText {
                    visible: groups.count > 0
                    text: "Account Analytics"
                    weight: 600
                    color: AppTheme.txtPrimary
                }
                Repeater {
                    id: groups
                    model: section.analytics ? section.analytics.cardGroups : []
                    delegate: Column {
                        id: group
                        required property var modelData
                        objectName: "platformGroup"
                        width: column.width
                        spacing: 8
                        Row {
                            spacing: 8
                            Rectangle {
                                width: 24; height: 24; radius: 6
                                color: AppTheme.withAlpha(group.modelData.color, 0.1)
                                SvgIcon {
                                    anchors.centerIn: parent
                                    width: 14; height: 14
                                    source: group.modelData.icon !== "" ? group.modelData.icon : "assets/icons/social-media.svg"
                                    color: group.modelData.color
                                }
                            }
                            AppText {
                                objectName: "platformHeader"
                                anchors.verticalCenter: parent.verticalCenter
                                text: group.modelData.title
                                weight: 600
                                color: AppTheme.isDark ? "#909090" : "#555B64"
                            }
                        }
                        ListView {
                            width: parent.width
                            height: 140
                            orientation: ListView.Horizontal
                            spacing: 12
                            clip: true
                            model: group.modelData.cards
                            delegate: Rectangle {
                                id: card
                                required property var modelData
                                objectName: "accountCard"
                                width: 170
                                height: 140
                                radius: 12
                                color: AppTheme.bgCard
                                border.width: 1
                                border.color: AppTheme.bdrLight
                                AppText {
                                    objectName: "accountName"
                                    x: 14; y: 14
                                    width: parent.width - 28
                                    text: card.modelData.name
                                    weight: 600
                                    color: card.modelData.color
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                }
                                Column {
                                    x: 14
                                    anchors.bottom: parent.bottom
                                    anchors.bottomMargin: 14
                                    width: parent.width - 28
                                    spacing: 4
                                    Repeater {
                                        model: [["Followers", card.modelData.followers], ["Posts", card.modelData.posts],
                                                ["Engagement", card.modelData.engagement]]
                                        delegate: Item {
                                            required property var modelData
                                            width: parent.width
                                            height: 18
                                            AppText { text: modelData[0]; size: 12; color: AppTheme.txtSecondary }
                                            AppText { objectName: "stat_" + modelData[0]; anchors.right: parent.right; text: modelData[1]; size: 12; weight: 600; color: AppTheme.txtPrimary }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
