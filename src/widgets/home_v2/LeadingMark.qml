import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The mark at the start of a preview row, as the tile logic chose it: a tone dot, a date chip,
// a source or platform icon, a file badge, or the play button of a digest row.
Item {
    id: mark
    property var leading: ({})
    property color accent: AppTheme.accent
    property var row: ({})
    property var audio: null          // the dashboard's view model, or null for no audio controls
    signal toggleAudio()
    readonly property string kind: leading.kind || "dot"
    readonly property bool active: audio !== null && audio.activeItemId === row.id
    function toneOr(value, fallback) { return value !== undefined && value !== null ? value : fallback }

    implicitWidth: kind === "dot" ? 6 : kind === "dateChip" ? 36 : kind === "fileIcon" ? 32 : kind === "audio" ? 32 : 28
    implicitHeight: implicitWidth

    Rectangle {
        objectName: "leadingDot"
        visible: mark.kind === "dot"
        anchors.centerIn: parent
        width: 6; height: 6; radius: 3
        color: mark.leading.useAccent ? mark.accent : mark.toneOr(mark.leading.color, AppTheme.txtSecondary)
    }
    Rectangle {
        id: chipBox
        visible: mark.kind === "dateChip"
        anchors.fill: parent
        radius: 6
        readonly property color chip: mark.toneOr(mark.leading.chipColor, mark.accent)
        color: AppTheme.accentBgTintFor(AppTheme.isDark, chip)
        Column {
            anchors.centerIn: parent
            spacing: 1
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: mark.leading.month || ""; size: 10; weight: 500; letterSpacing: 0.4; color: AppTheme.accentTextFor(AppTheme.isDark, chipBox.chip) }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: String(mark.leading.day || ""); size: 16; weight: 500; color: AppTheme.accentTextFor(AppTheme.isDark, chipBox.chip) }
        }
    }
    Rectangle {
        visible: mark.kind === "sourceIcon"
        anchors.fill: parent
        radius: 6
        color: AppTheme.withAlpha(mark.accent, 0.1)
        SvgIcon { anchors.centerIn: parent; width: 14; height: 14; source: mark.leading.asset || ""; color: mark.accent }
    }
    Rectangle {
        visible: mark.kind === "fileIcon"
        anchors.fill: parent
        radius: 6
        color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05)
        AppText { anchors.centerIn: parent; text: mark.leading.extension || ""; size: 10; weight: 700; letterSpacing: 0.3; color: AppTheme.txtSecondary }
    }
    AbstractButton {
        id: play
        visible: mark.kind === "audio"
        anchors.fill: parent
        focusPolicy: Qt.StrongFocus
        Accessible.name: mark.active && mark.audio.playing ? "Pause" : "Play"
        onClicked: mark.toggleAudio()
        Keys.onReturnPressed: mark.toggleAudio()
        background: Rectangle {
            radius: width / 2
            color: mark.accent
            FocusRing { control: play; ringRadius: 16 }
        }
        contentItem: Item {
            SpinnerIndicator { anchors.centerIn: parent; width: 14; height: 14; visible: mark.active && mark.audio.audioLoading }
            TileGlyph {
                anchors.centerIn: parent
                visible: !(mark.active && mark.audio.audioLoading)
                code: mark.active && mark.audio.playing ? 0xF03E4 : 0xF040A
                size: 18
                color: "white"
            }
        }
    }
}
