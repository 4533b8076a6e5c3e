import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Chat

// "/ads": what 7, 30 or 90 days of ads bought on Meta, Google and LinkedIn, a written read of it,
// and the campaigns with their changes. Everything comes from the app-wide AdsViewModel.
PageScaffold {
    id: page
    objectName: "adsPage"
    property var route: ({})
    readonly property AdsViewModel vm: AppScope.ads
    title: "Ads"
    showBack: true
    actions: [reloadAction]

    Component {
        id: reloadAction
        ShellIconButton {
            objectName: "adsReload"
            iconSize: 18
            svgAsset: "assets/icons/ui_refresh.svg"
            tip: "Reload"
            Accessible.name: "Reload"
            enabled: !!page.vm && !page.vm.isLoading
            onClicked: page.vm.reload(true)
        }
    }

    // The table's sort lives on the page: leaving the page forgets it.
    property int sortColumn: -1
    property string sortDirection: ""

    Component.onCompleted: if (vm) vm.reload(false)

    readonly property color muted: "#7D8590"

    ContextualListView {
        anchors.fill: parent
        items: page.vm ? page.vm.snapshotItems : []
        source: "ads.list"
        moduleId: "ads.list"
        title: "Ad campaigns"
        envelopeKey: "campaigns"
        summary: page.vm ? page.vm.snapshotSummary : ""
        emptySummary: "No campaigns in this window."

        Flickable {
            id: scroller
            objectName: "adsScroller"
            anchors.fill: parent
            contentWidth: width
            contentHeight: body.implicitHeight + 48
            clip: true
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: body
                x: Math.max(16, (parent.width - Math.min(1280, parent.width - 32)) / 2)
                width: Math.min(1280, scroller.width - 32)
                topPadding: 12
                spacing: 20

                PageIntroCard {
                    width: parent.width
                    cardId: "ads"
                    eyebrow: "What is your"
                    title: "Ad spend"
                    body: "What you're spending on Meta, Google, LinkedIn ads — and what each rupee is buying you."
                    example: "your Meta Ads on the \"vote for change\" creative are getting ₹4 per click in Coimbatore South."
                }

                Loader {
                    width: parent.width
                    active: !!page.vm && page.vm.isLoading && !page.vm.hasLoaded
                    visible: active
                    sourceComponent: AdsSkeleton { width: parent ? parent.width : 0 }
                }

                Column {
                    id: content
                    objectName: "adsBody"
                    width: parent.width
                    spacing: 20
                    visible: !!page.vm && !(page.vm.isLoading && !page.vm.hasLoaded)

                    ElegantCard {
                        objectName: "adsErrorBanner"
                        width: parent.width
                        visible: !!page.vm && page.vm.error.length > 0
                        accentColor: AppTheme.accent
                        Row {
                            spacing: 10
                            SvgIcon { width: 18; height: 18; source: "assets/icons/ui_warning.svg"; color: AppTheme.accent }
                            AppText { text: "Could not load your ads right now"; weight: 600 }
                        }
                    }

                    // Accounts that answered with an error: what follows leaves them out.
                    AccountsBanner {
                        objectName: "adsAccountsBanner"
                        width: parent.width
                        visible: lines.length > 0
                        lines: page.vm ? page.vm.accountErrors : []
                        footnote: lines.length === 1 ? "The spend, the totals and the campaigns below leave it out."
                                                     : "The spend, the totals and the campaigns below leave them out."
                    }

                    // The window picker.
                    Row {
                        objectName: "rangePicker"
                        spacing: 8
                        AppText { height: 32; text: "Looking at"; color: AppTheme.txtSecondary }
                        Repeater {
                            model: [{ key: "7d", tip: "Last 7 days" }, { key: "30d", tip: "Last 30 days" }, { key: "90d", tip: "Last 90 days" }]
                            delegate: AdsChip {
                                required property var modelData
                                objectName: "range_" + modelData.key
                                label: modelData.key
                                tooltip: modelData.tip
                                selected: !!page.vm && page.vm.range === modelData.key
                                enabled: !!page.vm && !page.vm.isRefreshing
                                onClicked: page.vm.setRange(modelData.key)
                            }
                        }
                        SpinnerIndicator { width: 16; height: 16; anchors.verticalCenter: parent.verticalCenter; visible: !!page.vm && page.vm.isRefreshing }
                    }

                    // The written read.
                    Column {
                        objectName: "synthesis"
                        width: parent.width
                        spacing: 10
                        readonly property var observations: page.vm ? page.vm.observations : []
                        readonly property var advice: page.vm ? page.vm.recommendations : []
                        ElegantSectionLabel { text: "What I am seeing"; visible: parent.observations.length > 0 || parent.advice.length === 0 }
                        ElegantCard {
                            width: parent.width
                            visible: parent.observations.length === 0 && parent.advice.length === 0
                            AppText {
                                width: parent.width
                                wrapMode: Text.Wrap
                                text: "Nothing is running yet — once an ad goes live I'll start summarising spend, CTR and what's worth doing next here."
                            }
                        }
                        ElegantCard {
                            width: parent.width
                            visible: parent.observations.length > 0
                            Column {
                                width: parent.width
                                spacing: 6
                                Repeater {
                                    model: page.vm ? page.vm.observations : []
                                    delegate: ElegantBulletRow { required property var modelData; width: parent.width; text: modelData }
                                }
                            }
                        }
                        ElegantSectionLabel { text: "What I would do next"; visible: parent.advice.length > 0 }
                        Repeater {
                            model: page.vm ? page.vm.recommendations : []
                            delegate: ElegantAdvisoryCard {
                                required property var modelData
                                width: parent.width
                                label: modelData.label
                                message: modelData.text
                                tone: modelData.tone
                            }
                        }
                    }

                    // The platform filter.
                    Flow {
                        objectName: "platformChips"
                        width: parent.width
                        spacing: 8
                        AdsChip {
                            objectName: "platform_all"
                            label: "All"
                            selected: !!page.vm && page.vm.platform === ""
                            onClicked: page.vm.setPlatform("")
                        }
                        Repeater {
                            model: page.vm ? page.vm.platformChips : []
                            delegate: AdsChip {
                                required property var modelData
                                objectName: "platform_" + modelData.value
                                label: modelData.label
                                badge: modelData.live ? "" : "soon"
                                enabled: modelData.live
                                selected: !!page.vm && page.vm.platform === modelData.value
                                onClicked: page.vm.setPlatform(modelData.value)
                            }
                        }
                    }

                    CampaignsSection {
                        width: parent.width
                        vm: page.vm
                        sortColumn: page.sortColumn
                        sortDirection: page.sortDirection
                        onSortRequested: function(column, direction) { page.sortColumn = column; page.sortDirection = direction }
                    }
                }
            }
        }
    }
}
