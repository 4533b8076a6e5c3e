import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Media

// "/ads/<platform>/<campaignId>": one campaign — its numbers, a plain-language read, the
// platform's daily impressions and the campaign's audiences with their ads. A row of the ads table
// hands the campaign along; by its address alone the page finds it among all loaded campaigns.
PageScaffold {
    id: page
    objectName: "adDetailPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    readonly property AdsViewModel vm: AppScope.ads
    readonly property string platform: inputs.platform || ""
    readonly property string campaignId: inputs.campaignId || ""
    readonly property var passed: vm ? vm.campaignRowOf(inputs.metrics) : null
    readonly property var found: passed ? null : (vm ? (vm.campaignsRevision, vm.campaignAt(platform, campaignId)) : null)
    readonly property var campaign: passed || found
    readonly property var detail: campaign && vm ? vm.campaignDetail(campaign) : ({})
    readonly property string resolvedPlatform: platform === "google" || platform === "linkedin" || platform === "snapchat"
                                               || platform === "youtube" || platform === "reddit" ? platform : "meta"
    readonly property string state_: campaign ? "body" : !vm ? "notFound"
                                    : vm.error.length > 0 && !vm.hasLoaded ? "failed"
                                    : !vm.hasLoaded ? "loading" : "notFound"
    title: campaign ? (campaign.name || "Campaign") : state_ === "loading" ? "Loading…" : "Campaign"
    showBack: true
    readonly property color muted: "#7D8590"

    Component.onCompleted: if (!passed && vm) vm.reload(false)

    Flickable {
        objectName: "detailScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: body
            x: Math.max(16, (parent.width - Math.min(1280, parent.width - 32)) / 2)
            width: Math.min(1280, page.width - 32)
            topPadding: 16
            spacing: 16

            AppText {
                objectName: "notFound"
                visible: page.state_ === "notFound"
                width: parent.width
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: AppTheme.txtSecondary
                text: "I couldn't find that campaign. It may have been paused or removed since you last opened the list."
            }
            Column {
                objectName: "loadFailed"
                visible: page.state_ === "failed"
                width: parent.width
                spacing: 12
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "Could not load your ads right now"; weight: 600 }
                PrimaryButton { anchors.horizontalCenter: parent.horizontalCenter; objectName: "detailReload"; text: "Reload"; onClicked: page.vm.reload(true) }
            }
            Column {
                objectName: "detailSkeleton"
                visible: page.state_ === "loading"
                width: parent.width
                spacing: 12
                readonly property color bar: Qt.rgba(0x7D / 255, 0x85 / 255, 0x90 / 255, 0.18)
                Row { spacing: 8; Rectangle { width: 60; height: 20; radius: 10; color: Qt.rgba(0x7D / 255, 0x85 / 255, 0x90 / 255, 0.18) } Rectangle { width: 80; height: 20; radius: 10; color: Qt.rgba(0x7D / 255, 0x85 / 255, 0x90 / 255, 0.18) } }
                Rectangle { width: 100; height: 12; radius: 4; color: parent.bar }
                Flow { width: parent.width; spacing: 12; Repeater { model: 6; delegate: Rectangle { width: 140; height: 72; radius: 8; color: Qt.rgba(0x7D / 255, 0x85 / 255, 0x90 / 255, 0.18) } } }
            }

            // The campaign.
            Column {
                objectName: "detailBody"
                visible: page.state_ === "body"
                width: parent.width
                spacing: 16
                Flow {
                    width: parent.width
                    spacing: 8
                    ElegantToneChip { label: page.detail.platformLabel || ""; tone: "neutral" }
                    ElegantToneChip { visible: !!(page.campaign && page.campaign.statusLabel); label: page.campaign ? page.campaign.statusLabel || "" : ""; tone: page.campaign ? page.campaign.statusTone || "neutral" : "neutral" }
                    AppText { visible: (page.detail.objectiveText || "").length > 0; text: page.detail.objectiveText || ""; italic: true; color: page.muted }
                    AppText { text: "Campaign · " + (page.campaign ? page.campaign.id : ""); color: page.muted }
                }
                ElegantSectionLabel { text: "The numbers" }
                Flow {
                    objectName: "metricsGrid"
                    width: parent.width
                    spacing: 12
                    Repeater {
                        model: page.detail.tiles || []
                        // 140 wide, wider when an amount needs it (a four-figure spend with its cents).
                        delegate: ElegantStatTile {
                            id: statTile
                            required property var modelData
                            width: Math.max(140, Math.ceil(valueMetrics.advanceWidth) + 36)
                            value: modelData.value
                            label: modelData.label
                            tone: "neutral"
                            TextMetrics { id: valueMetrics; font.family: AppTheme.fontFamily; font.pixelSize: 28; font.weight: Font.Bold; text: statTile.modelData.value }
                        }
                    }
                }
                ElegantSectionLabel { text: "What I am seeing" }
                ElegantCard {
                    width: parent.width
                    AppText { objectName: "description"; width: parent.width; wrapMode: Text.Wrap; text: page.detail.description || "" }
                }
                ElegantSectionLabel { text: "Daily trend" }
                ElegantCard {
                    id: trendCard
                    objectName: "dailyTrend"
                    width: parent.width
                    readonly property var trend: page.vm && page.campaign ? (page.vm.isLoading, page.vm.dailyTrend(page.resolvedPlatform)) : ({ dates: [] })
                    Column {
                        width: parent.width
                        spacing: 8
                        AppText { text: (page.detail.platformLabel || "") + "'s daily impressions in this window"; color: AppTheme.txtSecondary }
                        AdSparkline { width: parent.width; height: 180; visible: trendCard.trend.dates.length > 0; trend: trendCard.trend }
                        Item {
                            width: parent.width
                            height: 180
                            visible: trendCard.trend.dates.length === 0
                            AppText {
                                anchors.centerIn: parent
                                objectName: "chartEmpty"
                                text: page.vm && page.vm.isLoading ? "Fetching the trend..." : "No daily data for this window yet."
                                color: page.muted
                            }
                        }
                        Row {
                            spacing: 6
                            SvgIcon { width: 12; height: 12; source: "assets/icons/ui_info.svg"; color: page.muted }
                            AppText { text: "This is " + (page.detail.platformLabel || "") + "-wide. The backend doesn't break daily numbers out per campaign yet."; size: 11; color: page.muted }
                        }
                    }
                }
                ElegantSectionLabel { text: "Audiences in this campaign" }
                AdSetsSection {
                    width: parent.width
                    vm: page.vm
                    platform: page.resolvedPlatform
                    campaignId: page.campaign ? page.campaign.id : ""
                    active: page.state_ === "body"
                }
            }
        }
    }
}
