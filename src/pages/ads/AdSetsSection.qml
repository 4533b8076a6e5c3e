import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Media

// A campaign's audiences (ad sets), fetched once per campaign through the app-wide view model;
// a row opens to its ads, fetched on its first opening. Accounts that failed are listed above.
Column {
    id: section
    objectName: "adSetsSection"
    property AdsViewModel vm
    property string platform: "meta"
    property string campaignId: ""
    property bool active: true
    spacing: 10
    readonly property var view: vm && active && campaignId.length > 0 ? (vm.changing, vm.adSetsView(platform, campaignId)) : ({ state: "loading" })
    readonly property color muted: "#7D8590"
    // Asked on the next turn, outside the binding that read the view; by then the section may be
    // gone (its page left as it reloads), and its id reads null.
    onViewChanged: if (view.state === "loading" && vm && active && campaignId.length > 0) Qt.callLater(function() { if (section && section.vm) section.vm.requestAdSets(section.platform, section.campaignId) })
    Component.onCompleted: if (vm && active && campaignId.length > 0) vm.requestAdSets(platform, campaignId)

    component MetricCell: Column {
        property string label
        property string value
        property string tone: ""
        width: 64
        AppText { width: parent.width; horizontalAlignment: Text.AlignRight; text: parent.value; weight: 600; color: parent.tone.length > 0 && parent.tone !== "neutral" ? AppTheme.toneColor(parent.tone) : AppTheme.txtPrimary }
        AppText { width: parent.width; horizontalAlignment: Text.AlignRight; text: parent.label; size: 11; color: section.muted }
    }

    ElegantCard {
        objectName: "adSetsSkeleton"
        visible: section.view.state === "loading"
        width: parent.width
        Column {
            width: parent.width
            spacing: 14
            Repeater {
                model: 3
                delegate: Item {
                    width: parent.width
                    height: 32
                    Rectangle { width: 200; height: 12; radius: 4; color: Qt.rgba(0x7D / 255, 0x85 / 255, 0x90 / 255, 0.18) }
                    Rectangle { y: 18; width: 44; height: 10; radius: 4; color: Qt.rgba(0x7D / 255, 0x85 / 255, 0x90 / 255, 0.18) }
                    Rectangle { anchors.right: parent.right; width: 60; height: 12; radius: 4; color: Qt.rgba(0x7D / 255, 0x85 / 255, 0x90 / 255, 0.18) }
                }
            }
        }
    }
    ElegantCard {
        objectName: "adSetsEmpty"
        visible: section.view.state === "empty"
        width: parent.width
        AppText {
            width: parent.width
            wrapMode: Text.Wrap
            text: section.platform === "linkedin"
                  ? "LinkedIn doesn't break audiences out as a separate layer — their \"Campaign\" already sits at the audience tier, so the targeting numbers live on the campaign row above."
                  : "No audiences set up under this campaign yet."
        }
    }
    AccountsBanner {
        width: parent.width
        visible: section.view.state === "rows" && (section.view.errors || []).length > 0
        lines: section.view.errors || []
    }
    ElegantCard {
        objectName: "adSetRows"
        visible: section.view.state === "rows" && (section.view.adSets || []).length > 0
        width: parent.width
        Column {
            width: parent.width
            Repeater {
                model: section.view.adSets || []
                delegate: Column {
                    id: adSetRow
                    required property var modelData
                    required property int index
                    property bool expanded: false
                    width: parent.width
                    ElegantDivider { width: parent.width; visible: adSetRow.index > 0 }
                    AbstractButton {
                        id: toggle
                        objectName: "adSet_" + adSetRow.modelData.id
                        width: parent.width
                        height: rowContent.implicitHeight + 16
                        activeFocusOnTab: true
                        Accessible.name: adSetRow.modelData.name || "(untitled audience)"
                        onClicked: {
                            adSetRow.expanded = !adSetRow.expanded
                            if (adSetRow.expanded)
                                section.vm.requestAds(section.platform, adSetRow.modelData.id, section.campaignId)
                        }
                        background: Item { FocusRing { control: toggle; ringRadius: 6 } }
                        contentItem: Item {
                            Row {
                                id: rowContent
                                y: 8
                                width: parent.width
                                spacing: 12
                                Column {
                                    width: parent.width - (adSetRow.modelData.metrics ? 64 * 2 + 24 : 0) - 40
                                    spacing: 4
                                    AppText { width: parent.width; text: adSetRow.modelData.name || "(untitled audience)"; maximumLineCount: 2; wrapMode: Text.Wrap; weight: 600 }
                                    Flow {
                                        width: parent.width
                                        spacing: 8
                                        ElegantToneChip { visible: !!adSetRow.modelData.statusLabel; label: adSetRow.modelData.statusLabel || ""; tone: adSetRow.modelData.statusTone || "neutral" }
                                        RejectionIndicator { visible: !!adSetRow.modelData.rejection; rejection: adSetRow.modelData.rejection || ({}) }
                                        AppText { visible: !!adSetRow.modelData.metrics; text: adSetRow.modelData.impressionsText || ""; size: 12; color: AppTheme.txtSecondary }
                                        AppText { visible: !!adSetRow.modelData.budgetLabel; text: adSetRow.modelData.budgetLabel || ""; size: 12; color: AppTheme.txtSecondary }
                                        AppText { visible: (adSetRow.modelData.goalText || "").length > 0; text: adSetRow.modelData.goalText || ""; size: 12; italic: true; color: section.muted }
                                    }
                                }
                                MetricCell { visible: !!adSetRow.modelData.metrics; label: "Spend"; value: adSetRow.modelData.spendText || "" }
                                MetricCell { visible: !!adSetRow.modelData.metrics; label: "CTR"; value: adSetRow.modelData.ctrText || ""; tone: adSetRow.modelData.ctrTone || "" }
                                SvgIcon { width: 16; height: 16; source: adSetRow.expanded ? "assets/icons/ui_chevron_up.svg" : "assets/icons/ui_chevron_down.svg"; color: section.muted }
                            }
                        }
                    }
                    Loader {
                        x: 16
                        width: parent.width - 32
                        active: adSetRow.expanded
                        visible: active
                        sourceComponent: AdsList { vm: section.vm; platform: section.platform; adSetId: adSetRow.modelData.id; campaignId: section.campaignId }
                    }
                }
            }
        }
    }
    AppText {
        visible: section.platform === "linkedin" && section.view.state === "rows" && (section.view.adSets || []).length > 0
        width: parent.width
        wrapMode: Text.Wrap
        size: 11
        color: section.muted
        text: "LinkedIn doesn't break audiences out as a separate layer the way Meta and Google do — their \"Campaign\" already sits at the audience tier."
    }

    component AdsList: Column {
        id: ads
        property AdsViewModel vm
        property string platform
        property string adSetId
        property string campaignId
        spacing: 8
        bottomPadding: 8
        readonly property var view: vm ? (vm.changing, vm.adsView(platform, adSetId)) : ({ state: "loading" })
        onViewChanged: if (view.state === "loading" && vm) Qt.callLater(function() { if (ads && ads.vm) ads.vm.requestAds(ads.platform, ads.adSetId, ads.campaignId) })
        ElegantCard {
            objectName: "adsSkeleton"
            visible: ads.view.state === "loading"
            width: parent.width
            Row { spacing: 10; Rectangle { width: 32; height: 32; radius: 4; color: Qt.rgba(0x7D / 255, 0x85 / 255, 0x90 / 255, 0.18) } Rectangle { width: 160; height: 12; radius: 4; color: Qt.rgba(0x7D / 255, 0x85 / 255, 0x90 / 255, 0.18) } }
        }
        ElegantCard {
            objectName: "adsEmpty"
            visible: ads.view.state === "empty"
            width: parent.width
            AppText { text: "No ads under this audience yet." }
        }
        AccountsBanner { width: parent.width; visible: ads.view.state === "rows" && (ads.view.errors || []).length > 0; lines: ads.view.errors || [] }
        ElegantCard {
            objectName: "adRows"
            visible: ads.view.state === "rows" && (ads.view.ads || []).length > 0
            width: parent.width
            Column {
                width: parent.width
                Repeater {
                    model: ads.view.ads || []
                    delegate: Column {
                        id: adRow
                        required property var modelData
                        required property int index
                        objectName: "ad_" + modelData.id
                        width: parent.width
                        ElegantDivider { width: parent.width; visible: adRow.index > 0 }
                        Row {
                            width: parent.width
                            spacing: 10
                            topPadding: 8
                            bottomPadding: 8
                            Item {
                                id: adMediaBox
                                width: adRow.modelData.media.length > 0 ? Math.min(48 * adRow.modelData.media.length + 8 * (adRow.modelData.media.length - 1), 160) : 48
                                height: 48
                                MediaCarousel { objectName: "adMedia"; anchors.fill: parent; visible: adRow.modelData.media.length > 0; assets: adRow.modelData.media; tileSize: 48; tileSpacing: 8; tileRadius: 4 }
                                MediaPlaceholder { objectName: "adPlaceholder"; anchors.fill: parent; visible: adRow.modelData.media.length === 0 }
                            }
                            Column {
                                // What the media strip (up to 160 wide, scrolling beyond) and the figures leave.
                                width: parent.width - adMediaBox.width - (adRow.modelData.metrics ? 64 * 2 + 20 : 0) - 20
                                spacing: 4
                                AppText { width: parent.width; text: adRow.modelData.name || "(untitled ad)"; maximumLineCount: 2; wrapMode: Text.Wrap; weight: 600 }
                                Flow {
                                    width: parent.width
                                    spacing: 8
                                    ElegantToneChip { visible: !!adRow.modelData.statusLabel; label: adRow.modelData.statusLabel || ""; tone: adRow.modelData.statusTone || "neutral" }
                                    RejectionIndicator { visible: !!adRow.modelData.rejection; rejection: adRow.modelData.rejection || ({}) }
                                    AppText { visible: !!adRow.modelData.metrics; text: adRow.modelData.impressionsText || ""; size: 12; color: AppTheme.txtSecondary }
                                    AppText { visible: (adRow.modelData.clicksText || "").length > 0; text: adRow.modelData.clicksText || ""; size: 12; color: AppTheme.txtSecondary }
                                    AppText { visible: (adRow.modelData.creativeText || "").length > 0; text: adRow.modelData.creativeText || ""; size: 12; italic: true; color: section.muted }
                                }
                            }
                            MetricCell { visible: !!adRow.modelData.metrics; label: "Spend"; value: adRow.modelData.spendText || "" }
                            MetricCell { visible: !!adRow.modelData.metrics; label: "CTR"; value: adRow.modelData.ctrText || ""; tone: adRow.modelData.ctrTone || "" }
                        }
                    }
                }
            }
        }
    }
}
