import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Dashboard

// The briefing: the hero card ("Right now"), the two rails of one-line rows that open in place
// into the widget's tile under its time-window tabs, and the goals band ("Where you stand").
Flickable {
    id: view
    property var vm: null
    property var briefing: ({})
    property var tiles: []
    property string expandedId: ""
    contentHeight: column.implicitHeight + 40
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        width: Math.min(820, view.width - 48)
        x: (view.width - width) / 2
        y: 20
        spacing: 0

        BriefingHeroCard {
            visible: !!view.briefing.hero
            width: parent.width
            hero: view.briefing.hero || ({})
            vm: view.vm
        }
        Item { width: 1; height: view.briefing.hero ? 32 : 0 }

        Repeater {
            model: [{ title: "What needs you", rows: view.briefing.needsYou || [] },
                    { title: "What I'm watching", rows: view.briefing.watching || [] }]
            delegate: Column {
                id: rail
                required property var modelData
                visible: modelData.rows.length > 0
                width: column.width
                spacing: 8
                bottomPadding: visible ? 24 : 0
                AppText { x: 4; text: rail.modelData.title.toUpperCase(); size: 11; weight: 500; letterSpacing: 1.2; color: AppTheme.txtTertiary; bottomPadding: 4 }
                Repeater {
                    model: rail.modelData.rows
                    delegate: Column {
                        id: entry
                        required property var modelData
                        readonly property bool open: view.expandedId === modelData.widgetId
                        width: column.width
                        spacing: 8
                        BriefingRailRow {
                            width: parent.width
                            entry: entry.modelData
                            open: entry.open
                            onToggled: view.expandedId = entry.open ? "" : entry.modelData.widgetId
                        }
                        Loader {
                            active: entry.open
                            visible: active
                            x: 20
                            width: parent.width - 20
                            sourceComponent: BriefingExpandedView {
                                tile: view.tiles[entry.modelData.widgetIndex] || ({})
                                moduleColor: entry.modelData.color
                                vm: view.vm
                            }
                        }
                    }
                }
            }
        }

        Column {
            visible: (view.briefing.goals || []).length > 0
            width: parent.width
            spacing: 8
            AppText { x: 4; text: "WHERE YOU STAND"; size: 11; weight: 500; letterSpacing: 1.2; color: AppTheme.txtTertiary; bottomPadding: 4 }
            Repeater {
                model: view.briefing.goals || []
                delegate: BriefingGoalRow { required property var modelData; width: column.width; goal: modelData; vm: view.vm }
            }
        }
    }
}
