import QtQuick
import App.Core
import App.Theme
import App.Views.Floor

// One camera-watched zone of a business floor, the twin design of the restaurant's and the mall's
// zone pages (`kind`): the live camera tile, three headline numbers and the people per zone, both
// polled from the demo media host every 30 s, and what the assistant sees and would do next. A
// question asked from the page carries the zone and its live numbers.
AppScaffold {
    id: page
    objectName: "floorZonePage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property string kind: "restaurant"
    property alias viewModel: vm
    property alias screenContext: screenContext
    // Flipped by the camera tile's Expand / Collapse control; lives as long as the page.
    property bool expanded: false
    title: vm.title
    showBack: true
    maxWidth: 1e9
    scrollable: true

    FloorZoneViewModel {
        id: vm
        kind: page.kind
        zoneId: page.inputs.zoneId || ""
    }
    SingleEntityScreenContext {
        id: screenContext
        moduleId: vm.moduleId
        contextTitle: "This floor zone"
    }
    Component.onCompleted: vm.start(screenContext)
    Component.onDestruction: vm.dispose()

    Item {
        id: body
        objectName: "floorBody"
        width: parent.width
        readonly property real bodyWidth: Math.max(0, width - 48)
        readonly property bool wide: bodyWidth >= 880
        readonly property bool twoColumns: wide && !page.expanded
        readonly property real leftWidth: (bodyWidth - 20) * 3 / 5
        readonly property real rightWidth: (bodyWidth - 20) * 2 / 5
        readonly property real halfWidth: (bodyWidth - 20) / 2
        height: Math.max(camera.y + camera.height, statsBlock.y + statsBlock.height,
                         synthesisBlock.y + synthesisBlock.height) + 32

        // The same tile in every layout, so the feed keeps its loaded or failed state.
        LiveCameraTile {
            id: camera
            objectName: "cameraTile"
            x: 24
            y: 16
            width: body.twoColumns ? body.leftWidth : body.bodyWidth
            height: width * 9 / 16
            url: vm.embedUrl
            title: vm.caption
            accentColor: vm.accentColor
            aspectRatio: 16 / 9
            expandedView: page.expanded
            onToggleExpand: page.expanded = !page.expanded
        }

        Column {
            id: statsBlock
            objectName: "statsBlock"
            x: 24
            y: camera.y + camera.height + (body.twoColumns ? 16 : 20)
            width: body.twoColumns ? body.leftWidth : body.wide ? body.halfWidth : body.bodyWidth
            ElegantStatsRow {
                width: parent.width
                Repeater {
                    model: vm.stats
                    delegate: ElegantStatTile {
                        objectName: "stat_" + index
                        // The row gives each tile its share; its text must not size it back.
                        implicitWidth: 0
                        value: modelData.value
                        label: modelData.label
                        tone: modelData.tone
                    }
                }
            }
            Item { width: 1; height: 16 }
            ElegantCard {
                width: parent.width
                padding: 12
                elevation: "standard"
                ElegantSectionLabel { text: "Where everyone is" }
                Item { width: 1; height: 12 }
                Repeater {
                    model: vm.zones
                    delegate: Column {
                        width: parent.width
                        ElegantDivider { width: parent.width; padding: 6; visible: index > 0 }
                        Item {
                            objectName: "zoneRow_" + modelData.name
                            property int count: modelData.count
                            width: parent.width
                            height: Math.max(zoneName.height, zoneCount.height)
                            AppText {
                                id: zoneName
                                width: parent.width - zoneCount.width - 12
                                text: modelData.name
                                size: 16
                                lineHeightFactor: 1.55
                                color: AppTheme.txtPrimary
                            }
                            AppText {
                                id: zoneCount
                                objectName: "zoneCount"
                                anchors.right: parent.right
                                text: String(modelData.count)
                                size: 16
                                weight: 700
                                lineHeightFactor: 1.55
                                color: modelData.count < 1 ? AppTheme.withAlpha(AppTheme.txtSecondary, 0.55) : AppTheme.txtPrimary
                            }
                        }
                    }
                }
            }
        }

        Column {
            id: synthesisBlock
            objectName: "synthesisBlock"
            x: body.twoColumns ? 24 + body.leftWidth + 20 : body.wide ? 24 + body.halfWidth + 20 : 24
            y: body.twoColumns ? 16 : body.wide ? statsBlock.y : statsBlock.y + statsBlock.height + 20
            width: body.twoColumns ? body.rightWidth : body.wide ? body.halfWidth : body.bodyWidth
            ElegantSectionLabel { text: "What I am seeing" }
            Item { width: 1; height: 8 }
            ElegantCard {
                width: parent.width
                padding: 12
                elevation: "standard"
                spacing: 8
                Repeater {
                    model: vm.synthesis
                    delegate: ElegantBulletRow { width: parent.width; text: modelData }
                }
            }
            Item { width: 1; height: 20 }
            ElegantSectionLabel { text: "What I would do next" }
            Item { width: 1; height: 8 }
            Repeater {
                model: vm.advisory
                delegate: Column {
                    width: parent.width
                    ElegantAdvisoryCard {
                        width: parent.width
                        label: modelData.window
                        message: modelData.text
                        tone: modelData.tone
                    }
                    Item { width: 1; height: 8 }
                }
            }
        }
    }
}
