import QtQuick
import App.Core
import App.Theme
import App.Views.Watching

// "/profile/competitors/:competitorUserId": one competitor person: header, tracked accounts (a
// tap opens the profile outside), the follower-growth placeholder and the recent activity,
// filtered by platform.
PageScaffold {
    id: page
    objectName: "competitorDetailPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: detail
    title: detail.title
    showBack: true

    CompetitorDetailViewModel { id: detail }
    SingleEntityScreenContext { id: screenContext; moduleId: "competitors.detail" }
    Component.onCompleted: {
        detail.bindScreenContext(screenContext)
        detail.start(inputs.competitorUserId || "")
    }

    PageStates {
        anchors.fill: parent
        viewModel: detail
        skeleton: Component { Item { SpinnerIndicator { anchors.centerIn: parent } } }
        content: contentView
        errorState: errorView
        onRetry: detail.reload()
    }

    Component {
        id: errorView
        Column {
            objectName: "competitorDetailError"
            topPadding: 80
            spacing: 12
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: detail.errorMessage || "Something went wrong"; textFormat: Text.PlainText; color: AppTheme.txtPrimary }
            TextActionButton {
                objectName: "competitorTryAgain"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Try again"
                iconSource: "assets/icons/ui_refresh.svg"
                textColor: AppTheme.accent
                onClicked: detail.reload()
            }
        }
    }

    Component {
        id: contentView
        Flickable {
            id: scroller
            objectName: "competitorDetailContent"
            clip: true
            contentHeight: body.height + 48
            Column {
                id: body
                x: Math.max(24, (scroller.width - 960) / 2)
                y: 24
                width: Math.min(960, scroller.width - 48)
                spacing: 24

                Row {
                    spacing: 16
                    width: parent.width
                    CompetitorAvatar { side: 56; initials: detail.initials }
                    Column {
                        width: parent.width - 72
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        AppText { width: parent.width; text: detail.title; textFormat: Text.PlainText; textStyle: "headlineSmall"; color: AppTheme.txtPrimary }
                        AppText { objectName: "trackedLine"; text: detail.trackedLine; color: AppTheme.txtSecondary }
                        // A long label wraps to two lines at most and ends in an ellipsis, as on its card.
                        AppText { objectName: "detailLabel"; width: parent.width; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; visible: detail.label !== ""; text: detail.label; textFormat: Text.PlainText; italic: true; color: AppTheme.txtSecondary }
                    }
                }

                ElegantCard {
                    objectName: "accountsStrip"
                    width: parent.width
                    padding: 0
                    spacing: 0
                    Repeater {
                        model: detail.accounts
                        delegate: Column {
                            id: accountRow
                            required property var modelData
                            required property int index
                            width: parent ? parent.width : 0
                            ElegantDivider { visible: accountRow.index > 0; x: 16; width: parent.width - 32 }
                            Item {
                                width: parent.width
                                height: 56
                                Rectangle {
                                    id: glyph
                                    x: 16
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 32; height: 32; radius: 6
                                    color: AppTheme.accentBgTintFor(AppTheme.isDark, accountRow.modelData.accent)
                                    SvgIcon {
                                        anchors.centerIn: parent
                                        width: 14; height: 14
                                        source: AppTheme.providerIconAsset(accountRow.modelData.platform, "assets/icons/ui_group.svg")
                                        color: AppTheme.accentTextFor(AppTheme.isDark, accountRow.modelData.accent)
                                    }
                                }
                                Column {
                                    anchors.left: glyph.right
                                    anchors.leftMargin: 12
                                    anchors.right: openLink.left
                                    anchors.verticalCenter: parent.verticalCenter
                                    AppText { width: parent.width; text: accountRow.modelData.name; textFormat: Text.PlainText; weight: 700; color: AppTheme.txtPrimary }
                                    AppText { width: parent.width; text: accountRow.modelData.line; textFormat: Text.PlainText; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
                                }
                                ShellIconButton {
                                    id: openLink
                                    objectName: "openAccount_" + accountRow.index
                                    visible: accountRow.modelData.hasLink
                                    anchors.right: parent.right
                                    anchors.rightMargin: 12
                                    anchors.verticalCenter: parent.verticalCenter
                                    svgAsset: "assets/icons/ui_external.svg"
                                    tint: AppTheme.txtSecondary
                                    tip: "Open profile"
                                    onClicked: detail.openAccount(accountRow.index)
                                }
                            }
                        }
                    }
                }

                Rectangle {
                    objectName: "followerPlaceholder"
                    width: parent.width
                    height: placeholder.implicitHeight + 32
                    radius: 6
                    color: AppTheme.bgSecondary
                    Column {
                        id: placeholder
                        x: 16; y: 16
                        width: parent.width - 32
                        spacing: 4
                        AppText { text: "Follower growth \u2014 coming soon"; weight: 600; color: AppTheme.txtPrimary }
                        AppText { width: parent.width; wrapMode: Text.Wrap; textStyle: "bodySmall"; color: AppTheme.txtSecondary
                                  text: "We'll plot competitor follower counts over time once the collection pipeline ships. Activity feed below works today." }
                    }
                }

                Column {
                    width: parent.width
                    spacing: 12
                    Row {
                        spacing: 8
                        AppText { text: "Recent activity"; textStyle: "headlineSmall"; color: AppTheme.txtPrimary }
                        AppText { objectName: "activityWindow"; anchors.baseline: parent.children[0].baseline; text: detail.activityHeading; color: AppTheme.txtSecondary }
                    }
                    Flow {
                        objectName: "activityChips"
                        visible: detail.chips.length > 0
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: detail.chips
                            delegate: TextActionButton {
                                id: platformChip
                                required property var modelData
                                readonly property bool selected: detail.filter === modelData.value
                                objectName: "chip_" + modelData.value
                                text: modelData.label
                                textColor: selected ? "white" : AppTheme.txtPrimary
                                background: Rectangle {
                                    radius: 16
                                    color: platformChip.selected ? "#3D4A94" : AppTheme.bgCard
                                    border.width: 1
                                    border.color: platformChip.selected ? "#3D4A94" : AppTheme.bdrLight
                                }
                                onClicked: detail.setFilter(modelData.value)
                            }
                        }
                    }
                    Rectangle {
                        objectName: "activityEmpty"
                        visible: detail.emptyActivityText !== ""
                        width: parent.width
                        height: 64
                        radius: 6
                        color: AppTheme.bgSecondary
                        AppText { anchors.centerIn: parent; text: detail.emptyActivityText; color: AppTheme.txtSecondary }
                    }
                    ElegantCard {
                        objectName: "activityList"
                        visible: detail.activity.length > 0
                        width: parent.width
                        padding: 0
                        spacing: 0
                        Repeater {
                            model: detail.activity
                            delegate: Column {
                                id: item
                                required property var modelData
                                required property int index
                                width: parent ? parent.width : 0
                                ElegantDivider { visible: item.index > 0; x: 16; width: parent.width - 32 }
                                Item {
                                    width: parent.width
                                    height: Math.max(56, texts.implicitHeight + 20)
                                    Rectangle {
                                        id: itemGlyph
                                        x: 16
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 24; height: 24; radius: 4
                                        color: AppTheme.accentBgTintFor(AppTheme.isDark, item.modelData.accent)
                                        SvgIcon {
                                            anchors.centerIn: parent
                                            width: 14; height: 14
                                            source: AppTheme.providerIconAsset(item.modelData.platform, item.modelData.platform === "news" ? "assets/icons/ui_newspaper.svg" : "assets/icons/ui_group.svg")
                                            color: AppTheme.accentTextFor(AppTheme.isDark, item.modelData.accent)
                                        }
                                    }
                                    Column {
                                        id: texts
                                        anchors.left: itemGlyph.right
                                        anchors.leftMargin: 12
                                        anchors.right: openItem.left
                                        anchors.verticalCenter: parent.verticalCenter
                                        AppText { objectName: "activityTitle_" + item.index; width: parent.width; text: item.modelData.title; textFormat: Text.PlainText; wrapMode: Text.Wrap; maximumLineCount: 2; color: AppTheme.txtPrimary }
                                        AppText { objectName: "activityLine_" + item.index; width: parent.width; text: item.modelData.line; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
                                    }
                                    ShellIconButton {
                                        id: openItem
                                        objectName: "openActivity_" + item.index
                                        visible: item.modelData.hasLink
                                        anchors.right: parent.right
                                        anchors.rightMargin: 12
                                        anchors.verticalCenter: parent.verticalCenter
                                        svgAsset: "assets/icons/ui_external.svg"
                                        tint: AppTheme.txtSecondary
                                        tip: "Open"
                                        onClicked: detail.openActivity(item.index)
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
