import QtQuick
import App.Core
import App.Theme
import App.Views.Floor

// "/farm/shed/:shedId": one shed of the demonstration farm from the built-in table: its camera,
// three headline numbers, what is happening, what the assistant sees, the active alerts and what
// it would do next. Two columns (3 : 2) from a body 880 px wide, one below.
AppScaffold {
    id: page
    objectName: "farmShedDetailPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: vm
    title: vm.title
    showBack: true
    maxWidth: 1e9
    scrollable: true

    FarmShedDetailViewModel {
        id: vm
        shedId: page.inputs.shedId || ""
    }

    function openCamera() { UiLogic.openExternal(vm.embedUrl) }
    function copyEmbedUrl() {
        UiLogic.copyText(vm.embedUrl)
        ToastQueue.showToast("Camera embed URL copied", "", "success")
    }

    component Heading: AppText {
        size: 16
        weight: 500
        color: AppTheme.txtSecondary
    }

    Item {
        id: body
        objectName: "farmBody"
        width: parent.width
        readonly property real bodyWidth: Math.max(0, width - 48)
        readonly property bool twoColumns: bodyWidth >= 880
        height: Math.max(leftColumn.y + leftColumn.height, rightColumn.y + rightColumn.height) + 32

        Column {
            id: leftColumn
            objectName: "leftColumn"
            x: 24
            y: 16
            width: body.twoColumns ? (body.bodyWidth - 20) * 3 / 5 : body.bodyWidth
            // The same card in both layouts, so the feed keeps its loaded or failed state.
            ShedCameraCard {
                id: camera
                objectName: "shedCameraCard"
                width: parent.width
                height: width * 9 / 16
                label: vm.cameraLabel
                embedUrl: vm.embedUrl
                accentColor: vm.accentColor
                onOpenRequested: page.openCamera()
                onCopyRequested: page.copyEmbedUrl()
            }
            Item { width: 1; height: 16 }
            Row {
                id: statsRow
                objectName: "shedStats"
                x: -4
                width: parent.width + 8
                Repeater {
                    model: vm.stats
                    delegate: Item {
                        width: statsRow.width / 3
                        height: statTile.height
                        ShedStatTile {
                            id: statTile
                            objectName: "shedStat_" + index
                            x: 4
                            width: parent.width - 8
                            value: modelData.value
                            label: modelData.label
                            tone: modelData.tone
                            valueColor: vm.toneColor(modelData.tone)
                        }
                    }
                }
            }
            Item { width: 1; height: 16 }
            ShedCard {
                width: parent.width
                Heading { text: "Activity" }
                Item { width: 1; height: 6 }
                AppText {
                    objectName: "activityText"
                    width: parent.width
                    text: vm.activity
                    size: 16
                    lineHeightFactor: 1.55
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                }
            }
        }

        Column {
            id: rightColumn
            objectName: "rightColumn"
            x: body.twoColumns ? 24 + leftColumn.width + 20 : 24
            y: body.twoColumns ? 16 : leftColumn.y + leftColumn.height + 20
            width: body.twoColumns ? (body.bodyWidth - 20) * 2 / 5 : body.bodyWidth
            Heading { text: "What I am seeing" }
            Item { width: 1; height: 8 }
            ShedCard {
                width: parent.width
                spacing: 8
                Repeater {
                    model: vm.synthesis
                    delegate: Item {
                        width: parent.width
                        height: bulletText.implicitHeight
                        Rectangle { x: 0; y: 10; width: 5; height: 5; radius: 2.5; color: AppTheme.txtPrimary }
                        AppText {
                            id: bulletText
                            x: 13
                            width: parent.width - 13
                            text: modelData
                            size: 16
                            lineHeightFactor: 1.55
                            wrapMode: Text.Wrap
                            elide: Text.ElideNone
                            verticalAlignment: Text.AlignTop
                        }
                    }
                }
            }
            Column {
                objectName: "alertsSection"
                width: parent.width
                visible: vm.alerts.length > 0
                Item { width: 1; height: 20 }
                Heading { text: "Active alerts" }
                Item { width: 1; height: 8 }
                Repeater {
                    model: vm.alerts
                    delegate: Column {
                        width: parent.width
                        ShedCard {
                            width: parent.width
                            borderColor: AppTheme.withAlpha("#FF5A5A", 0.25)
                            Item {
                                width: parent.width
                                height: Math.max(16, alertText.implicitHeight)
                                SvgIcon { y: 2; width: 16; height: 16; source: "assets/icons/ui_warning.svg"; color: "#FF5A5A" }
                                AppText {
                                    id: alertText
                                    x: 24
                                    width: parent.width - 24
                                    text: modelData
                                    size: 16
                                    wrapMode: Text.Wrap
                                    elide: Text.ElideNone
                                }
                            }
                        }
                        Item { width: 1; height: 8 }
                    }
                }
            }
            Item { width: 1; height: 20 }
            Heading { objectName: "nextHeading"; text: "What I would do next" }
            Item { width: 1; height: 8 }
            Repeater {
                model: vm.advisory
                delegate: Column {
                    width: parent.width
                    ShedAdvisoryCard {
                        objectName: "shedAdvisory_" + index
                        width: parent.width
                        window: modelData.window
                        text: modelData.text
                        tone: modelData.tone
                        toneColor: vm.toneColor(modelData.tone)
                    }
                    Item { width: 1; height: 8 }
                }
            }
        }
    }
}
