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
    readonly property bool failed: videoPlayer.error !== MediaPlayer.NoError || videoPlayer.mediaStatus === MediaPlayer.InvalidMedia
    readonly property bool ready: !failed && (videoPlayer.mediaStatus === MediaPlayer.LoadedMedia || videoPlayer.mediaStatus === MediaPlayer.BufferedMedia
                                              || videoPlayer.mediaStatus === MediaPlayer.EndOfMedia || root.playing)
    readonly property bool playing: videoPlayer.playbackState === MediaPlayer.PlayingState
    color: "black"

    MediaPlayer {
        id: videoPlayer
        source: MediaAssets.playableSource(root.url)
        videoOutput: output
        audioOutput: AudioOutput {}
        onMediaStatusChanged: if (mediaStatus === MediaPlayer.LoadedMedia && playbackState === MediaPlayer.StoppedState) play()
    }
    MediaClock { id: clock; player: videoPlayer }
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
            Accessible.name: root.playing ? "Pause" : "Play"
            onClicked: root.playing ? videoPlayer.pause() : videoPlayer.play()
            background: Rectangle {
                radius: 16
                color: Qt.rgba(1, 1, 1, playPause.hovered ? 0.25 : 0.15)
                FocusRing { control: playPause; ringRadius: 16 }
            }
            contentItem: Text {
                text: root.playing ? "\u23F8" : "\u25B6"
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
            text: clock.text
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
