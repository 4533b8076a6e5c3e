import QtQuick
import QtQuick.Controls.Basic
import QtMultimedia
import App.Core
import App.Theme
import App.Views.Media
import App.Views.Activity

// The video dialog's player: the video in a square frame, playing as soon as it can, with a seek
// bar (played part in the accent, the rest faint), the position, play and pause, and the length.
Item {
    id: root
    property string url: ""
    readonly property bool failed: player.error !== MediaPlayer.NoError || player.mediaStatus === MediaPlayer.InvalidMedia
    readonly property bool ready: !failed && (player.mediaStatus === MediaPlayer.LoadedMedia || player.mediaStatus === MediaPlayer.BufferedMedia
                                              || player.mediaStatus === MediaPlayer.EndOfMedia || playing)
    readonly property bool playing: player.playbackState === MediaPlayer.PlayingState

    MediaPlayer {
        id: player
        source: MediaAssets.playableSource(root.url)
        videoOutput: output
        audioOutput: AudioOutput {}
        onMediaStatusChanged: if (mediaStatus === MediaPlayer.LoadedMedia && playbackState === MediaPlayer.StoppedState) play()
    }
    MediaClock { id: clock; player: player }

    VideoOutput {
        id: output
        objectName: "videoDialogOutput"
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height - controls.height - 16)
        height: width
        visible: root.ready
    }
    Column {
        id: controls
        visible: root.ready
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        spacing: 6
        ElegantSlider {
            id: seek
            objectName: "videoDialogSeek"
            width: parent.width
            from: 0
            to: Math.max(1, clock.durationMs)
            value: clock.positionMs
            onMoved: player.position = value
            background: Rectangle {
                x: seek.leftPadding
                y: seek.topPadding + seek.availableHeight / 2 - 2
                width: seek.availableWidth
                height: 4
                radius: 2
                color: Qt.rgba(1, 1, 1, 0.2)
                Rectangle {
                    width: seek.availableWidth * Math.min(1, player.bufferProgress)
                    height: 4; radius: 2
                    color: Qt.rgba(1, 1, 1, 0.3)
                }
                Rectangle {
                    width: seek.visualPosition * seek.availableWidth
                    height: 4; radius: 2
                    color: "#D97548"
                }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16
            AppText {
                objectName: "videoDialogPosition"
                anchors.verticalCenter: parent.verticalCenter
                text: PostFormat.formatDuration(clock.positionMs)
                color: "white"
                textStyle: "labelMedium"
            }
            AbstractButton {
                id: playPause
                objectName: "videoDialogPlayPause"
                width: 40; height: 40
                focusPolicy: Qt.StrongFocus
                Accessible.name: root.playing ? "Pause" : "Play"
                onClicked: root.playing ? player.pause() : player.play()
                background: Rectangle {
                    radius: 20
                    color: Qt.rgba(1, 1, 1, playPause.hovered ? 0.25 : 0.15)
                    FocusRing { control: playPause; ringRadius: 20 }
                }
                contentItem: SvgIcon {
                    source: root.playing ? "assets/icons/pause.svg" : "assets/icons/ui_play.svg"
                    color: "white"
                    width: 18; height: 18
                }
            }
            // The length of the video (it shows once the player knows it).
            AppText {
                objectName: "videoDialogDuration"
                anchors.verticalCenter: parent.verticalCenter
                text: PostFormat.formatDuration(clock.durationMs)
                color: "white"
                textStyle: "labelMedium"
            }
        }
    }
}
