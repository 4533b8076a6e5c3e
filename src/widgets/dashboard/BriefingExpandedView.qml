import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Dashboard

// An opened rail row: the time-window tabs over the widget's tile ("Today") or the placeholder
// of a past window, which has no data yet.
Column {
    id: view
    property var tile: ({})
    property color moduleColor: AppTheme.accent
    property var vm: null
    property int active: 0
    readonly property var windows: ["Today", "Yesterday", "Last week", "Last month"]
    spacing: 12
    Flow {
        width: parent.width
        spacing: 4
        Repeater {
            model: view.windows
            delegate: AbstractButton {
                id: chip
                required property string modelData
                required property int index
                readonly property bool selected: view.active === index
                objectName: "windowTab" + index
                height: 28
                width: chipText.implicitWidth + 24
                focusPolicy: Qt.StrongFocus
                Accessible.name: modelData
                onClicked: view.active = index
                background: Rectangle { radius: 14; color: chip.selected ? AppTheme.withAlpha(view.moduleColor, 0.1) : "transparent"; FocusRing { control: chip; ringRadius: 14 } }
                // The module's colour for the selected chip's words, lightened or darkened where it
                // would not read on the page (a dark module colour in the dark theme).
                contentItem: AppText { id: chipText; horizontalAlignment: Text.AlignHCenter; text: chip.modelData; size: 13; letterSpacing: 0.2; weight: chip.selected ? 600 : 500
                                       color: chip.selected ? AppTheme.legibleOn(view.moduleColor, Qt.tint(AppTheme.bg, AppTheme.withAlpha(view.moduleColor, 0.1)), 4.5) : AppTheme.txtTertiary }
            }
        }
    }
    WidgetTile {
        visible: view.active === 0
        width: parent.width
        tile: view.tile
        vm: view.vm
    }
    Rectangle {
        visible: view.active !== 0
        width: parent.width
        height: placeholder.implicitHeight + 32
        radius: 6
        color: AppTheme.bgCard
        border.color: AppTheme.withAlpha(view.moduleColor, 0.18)
        Column {
            id: placeholder
            x: 16; y: 16
            width: parent.width - 32
            spacing: 8
            AppText { text: view.windows[view.active] + " report"; size: 18; weight: 600; color: AppTheme.txtPrimary }
            // Only the user-facing state of the past windows; nothing about how they are produced.
            AppText { width: parent.width; text: "This view isn't ready yet. Today's tile has the current picture."; size: 16; lineHeightFactor: 1.55; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; elide: Text.ElideNone }
        }
    }
}
