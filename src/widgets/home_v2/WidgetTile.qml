import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Dashboard

// One dashboard tile drawn from its presented map (TilePresenter): the compact body, or the rich
// body with its header, data zone, analysis and next step; the top-right controls with the size
// header and the more menu; the veil while a resync is in flight.
Item {
    id: root
    property var tile: ({})
    property var vm: null              // the dashboard's view model: the audio state and the actions
    property Component dragHandle: null
    property bool sectioned: false
    // The rich card takes the tile's whole height and its tail sits at the bottom. Whoever sets it
    // gives the tile its height (the carousel's card); the tile's own height is then not its
    // implicit height.
    property bool fillHeight: false
    readonly property color accent: root.tile.color !== undefined && root.tile.color !== null ? root.tile.color : AppTheme.accent
    readonly property color accentText: AppTheme.accentTextFor(AppTheme.isDark, accent)
    readonly property bool refreshing: !!root.tile.refreshing
    // Offered only to whom the service lets change them (canTune: the right to the widget's area).
    readonly property bool hasSettings: !!root.tile.settings && root.tile.settings.widgetInstanceId !== undefined
                                        && !!root.tile.canTune
    signal openSettings(var settings)
    implicitHeight: card.height

    Item {
        id: card
        width: parent.width
        height: !root.tile.rich ? compact.height
              : root.fillHeight ? Math.max(root.height, rich.implicitHeight) : rich.implicitHeight
        opacity: root.refreshing ? 0.45 : 1

        ElegantShadow { target: surface; radius: 12; shadows: AppTheme.shadowThemed }
        Rectangle {
            id: surface
            anchors.fill: parent
            radius: 12
            color: AppTheme.bgCard
            border.width: AppTheme.hairline
            border.color: AppTheme.bdrHairline
        }

        // The compact body: the icon box, the title over the subtitle, the whole row one target.
        // While the tile refreshes it is dimmed and its body takes no input; the top-right controls
        // stay enabled, so the keys on one of them (the settings just saved, "Refresh widget" just
        // chosen) stay there.
        AbstractButton {
            id: compact
            visible: !root.tile.rich
            enabled: !root.refreshing
            width: parent.width
            height: 76
            focusPolicy: Qt.StrongFocus
            Accessible.name: root.tile.title || ""
            onClicked: root.vm && root.vm.tapTile(root.tile.id)
            Keys.onReturnPressed: clicked()
            background: Item { FocusRing { control: compact; ringRadius: 12 } }
            contentItem: Item {
                TileHeaderRow {
                    anchors.fill: parent
                    anchors.margins: 16
                    tileData: root.tile
                    accent: root.accent
                    showSubtitle: true
                    reserve: controls.width + 8
                }
            }
        }

        Column {
            id: rich
            visible: !!root.tile.rich
            enabled: !root.refreshing
            width: parent.width
            AbstractButton {
                id: header
                width: parent.width
                height: 56
                focusPolicy: Qt.StrongFocus
                Accessible.name: root.tile.title || ""
                onClicked: root.vm && root.vm.tapTile(root.tile.id)
                Keys.onReturnPressed: clicked()
                background: Item { FocusRing { control: header; ringRadius: 12 } }
                contentItem: Item {
                    TileHeaderRow {
                        anchors.fill: parent
                        anchors.margins: 16
                        anchors.bottomMargin: 4
                        tileData: root.tile
                        accent: root.accent
                        showSubtitle: false
                        reserve: controls.width + 8
                    }
                }
            }
            RichTileBody {
                width: parent.width
                tileData: root.tile
                accent: root.accent
                accentText: root.accentText
                vm: root.vm
                sectioned: root.sectioned
                fillHeight: root.fillHeight
                fillTo: root.fillHeight ? root.height - header.height - richBottom.height : 0
            }
            Item { id: richBottom; width: 1; height: 8 }
        }

        TileTopRightControls {
            id: controls
            anchors { top: parent.top; right: parent.right; topMargin: 12; rightMargin: 12 }
            tileData: root.tile
            vm: root.vm
            dragHandle: root.dragHandle
            hasSettings: root.hasSettings
            onSettingsRequested: {
                root.openSettings(root.tile.settings)
                // By its address: the sheet's files load when a tile's settings are first opened,
                // not with every dashboard.
                settingsSheet.open(Qt.resolvedUrl("WidgetSettingsSheet.qml"), { settings: root.tile.settings })
            }
        }
    }

    // The settings sheet, and the tile's own handler of it (it goes with the tile).
    SheetOnDemand { id: settingsSheet; within: root }
    Connections {
        target: settingsSheet.sheet
        ignoreUnknownSignals: true
        function onSaved() { if (root.vm) root.vm.reloadTile(root.tile.id) }
    }

    // The refreshing veil: a pulse over the dimmed body.
    Rectangle {
        anchors.fill: card
        visible: root.refreshing
        radius: 8
        color: AppTheme.txtSecondary
        SequentialAnimation on opacity {
            running: root.refreshing
            loops: Animation.Infinite
            NumberAnimation { from: 0.04; to: 0.12; duration: 900; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 0.12; to: 0.04; duration: 900; easing.type: Easing.InOutQuad }
        }
    }
}
