import QtQuick
import QtQuick.Controls.Basic
import QtMultimedia
import App.Core
import App.Theme

// One video of the media viewer, played as the artifact panel plays one: the picture in its own
// proportions, play and pause, the position, "Loading video…" until it can play, or the failure.
Rectangle {
    id: root
    property string url: ""
    readonly property bool failed: player.error !== MediaPlayer.NoError || player.mediaStatus === MediaPlayer.InvalidMedia
    readonly property bool ready: !failed && (player.mediaStatus === MediaPlayer.LoadedMedia || player.mediaStatus === MediaPlayer.BufferedMedia
                                              || player.mediaStatus === MediaPlayer.EndOfMedia || player.playing)
    color: "black"

    function clock(ms) {
        const s = Math.max(0, Math.floor(ms / 1000))
        const m = Math.floor(s / 60)
        return (m < 10 ? "0" : "") + m + ":" + (s % 60 < 10 ? "0" : "") + (s % 60)
    }

    MediaPlayer {
        id: player
        source: MediaAssets.playableSource(root.url)
        videoOutput: output
        audioOutput: AudioOutput {}
        onMediaStatusChanged: if (mediaStatus === MediaPlayer.LoadedMedia && playbackState === MediaPlayer.StoppedState) play()
    }
    VideoOutput { id: output; objectName: "mediaVideoOutput"; anchors.fill: parent; visible: root.ready }

    Row {
        anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: 8 }
        spacing: 10
        visible: root.ready
        AbstractButton {
            id: playPause
            objectName: "mediaVideoPlayPause"
            width: 32; height: 32
            focusPolicy: Qt.StrongFocus
            Accessible.name: player.playing ? "Pause" : "Play"
            onClicked: player.playing ? player.pause() : player.play()
            background: Rectangle {
                radius: 16
                color: Qt.rgba(1, 1, 1, playPause.hovered ? 0.25 : 0.15)
                FocusRing { control: playPause; ringRadius: 16 }
            }
            contentItem: Text {
                text: player.playing ? "\u23F8" : "\u25B6"
                color: "white"
                font.pixelSize: 13
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
            }
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            color: "white"
            textStyle: "labelSmall"
            text: root.clock(player.position) + " / " + root.clock(player.duration)
        }
    }
    AppText {
        objectName: "mediaVideoLoading"
        anchors.centerIn: parent
        visible: !root.ready && !root.failed
        color: "white"
        text: "Loading video\u2026"
    }
    AppText {
        objectName: "mediaVideoError"
        anchors.centerIn: parent
        visible: root.failed
        color: "white"
        text: "Couldn't play video"
    }
}
