import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A widget's audio summary bar: the play button of its digest, and the read link or, while the
// digest plays, its progress.
Rectangle {
    id: strip
    property var playbar: ({})
    property color accent: AppTheme.accent
    property var vm: null
    readonly property bool active: vm !== null && vm.activeItemId === playbar.digestId
    readonly property bool loading: active && vm.audioLoading
    readonly property bool playing: active && vm.playing
    readonly property bool progress: active && vm.durationMs > 0
    width: parent ? parent.width : 0
    height: visible ? 56 : 0
    color: AppTheme.withAlpha(accent, 0.05)
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 0.5; color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) }

    AbstractButton {
        id: play
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 36; height: 36
        focusPolicy: Qt.StrongFocus
        Accessible.name: strip.playing ? "Pause" : "Play"
        onClicked: strip.vm.toggleAudio({ id: strip.playbar.digestId, title: strip.playbar.title, audioPlayable: true,
                                          audioReady: !!strip.playbar.audioReady })
        background: Rectangle { radius: 18; color: strip.accent; FocusRing { control: play; ringRadius: 18 } }
        contentItem: Item {
            SpinnerIndicator { anchors.centerIn: parent; width: 18; height: 18; visible: strip.loading }
            SvgIcon {
                anchors.centerIn: parent
                width: 18; height: 18
                visible: !strip.loading
                source: strip.playing ? "assets/icons/ui_stop.svg" : "assets/icons/ui_play.svg"
                color: "white"
            }
        }
    }
    AbstractButton {
        id: read
        visible: !strip.progress
        x: play.x + play.width + 12
        width: parent.width - x - 16
        height: 28
        anchors.verticalCenter: parent.verticalCenter
        focusPolicy: Qt.StrongFocus
        Accessible.name: readText.text
        onClicked: strip.vm.openRoute("/digest/" + encodeURIComponent(strip.playbar.digestId))
        background: Rectangle { radius: 8; color: read.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"; FocusRing { control: read; ringRadius: 8 } }
        contentItem: Row {
            spacing: 6
            leftPadding: 4
            AppText {
                id: readText
                width: Math.min(implicitWidth, read.width - 30)
                anchors.verticalCenter: parent.verticalCenter
                text: "Play or Read the " + (strip.playbar.title || "") + (strip.playbar.audioReady ? " Digest" : " Digest  (audio generating)")
                size: 14; weight: 500; color: AppTheme.txtPrimary
            }
            TileGlyph { anchors.verticalCenter: parent.verticalCenter; code: 0xF0142; size: 14 }
        }
    }
    Row {
        visible: strip.progress
        x: play.x + play.width + 12
        width: parent.width - x - 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        AppText { id: pos; text: strip.vm ? strip.vm.positionText : ""; size: 12; color: AppTheme.txtTertiary }
        Rectangle {
            width: parent.width - pos.width - dur.width - 16
            height: 3; radius: 2
            anchors.verticalCenter: parent.verticalCenter
            color: AppTheme.withAlpha(strip.accent, 0.15)
            Rectangle {
                height: 3; radius: 2; color: strip.accent
                width: strip.vm && strip.vm.durationMs > 0 ? parent.width * Math.min(1, Math.max(0, strip.vm.positionMs / strip.vm.durationMs)) : 0
            }
        }
        AppText { id: dur; text: strip.vm ? strip.vm.durationText : ""; size: 12; color: AppTheme.txtTertiary }
    }
}
