import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// Above the rows while one of them plays: its title, the times, and a slider that seeks.
Rectangle {
    id: strip
    property var row: ({})
    property var vm: null
    property color accent: AppTheme.accent
    readonly property real durationMs: vm ? vm.durationMs : 0
    width: parent ? parent.width : 0
    height: visible ? column.implicitHeight + 16 : 0
    color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04)
    Column {
        id: column
        x: 16; y: 8
        width: parent.width - 32
        spacing: 4
        Row {
            width: parent.width
            spacing: 8
            AppText { width: parent.width - times.width - 8; text: strip.row.title || ""; size: 13; weight: 500; color: AppTheme.txtSecondary }
            AppText { id: times; text: strip.vm ? strip.vm.positionText + " / " + strip.vm.durationText : ""; size: 12; color: AppTheme.txtTertiary }
        }
        ElegantSlider {
            id: slider
            width: parent.width
            height: 20
            from: 0
            to: strip.durationMs > 0 ? strip.durationMs : 1
            value: strip.durationMs > 0 && strip.vm ? Math.min(strip.vm.positionMs, strip.durationMs) : 0
            enabled: strip.durationMs > 0
            focusPolicy: Qt.StrongFocus
            onMoved: if (strip.vm) strip.vm.seekAudio(Math.floor(value))
            background: Rectangle {
                x: slider.leftPadding; y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: slider.availableWidth; height: 2.5; radius: 1.25
                color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.1)
                Rectangle { width: slider.visualPosition * parent.width; height: parent.height; radius: 1.25; color: strip.accent }
                FocusRing { control: slider; ringRadius: 4 }
            }
            handle: Rectangle {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: 10; height: 10; radius: 5
                color: strip.accent
            }
        }
    }
}
