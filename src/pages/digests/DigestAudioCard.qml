import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import App.Core
import App.Theme

// The audio card of a brief: the round play button (a spinner while the audio is made or the
// player loads), two lines and the position slider, white on a diagonal blue-to-purple gradient
// with a soft shadow.
Item {
    id: card
    objectName: "digestAudioCard"
    required property var vm
    readonly property real radius: 16
    implicitHeight: column.implicitHeight + 32

    ElegantShadow {
        target: face
        radius: card.radius
        shadows: [{ color: Qt.rgba(0.23, 0.25, 0.75, AppTheme.isDark ? 0.35 : 0.22), dx: 0, dy: 6, blur: 18, spread: 0 }]
    }
    // From the top left to the bottom right, the same in both themes.
    Shape {
        id: face
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0; y1: 0
                x2: face.width; y2: face.height
                GradientStop { position: 0; color: "#3B5BDB" }
                GradientStop { position: 1; color: "#7B3FE4" }
            }
            startX: card.radius; startY: 0
            PathLine { x: face.width - card.radius; y: 0 }
            PathArc { x: face.width; y: card.radius; radiusX: card.radius; radiusY: card.radius }
            PathLine { x: face.width; y: face.height - card.radius }
            PathArc { x: face.width - card.radius; y: face.height; radiusX: card.radius; radiusY: card.radius }
            PathLine { x: card.radius; y: face.height }
            PathArc { x: 0; y: face.height - card.radius; radiusX: card.radius; radiusY: card.radius }
            PathLine { x: 0; y: card.radius }
            PathArc { x: card.radius; y: 0; radiusX: card.radius; radiusY: card.radius }
        }
    }

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12
        Row {
            width: parent.width
            spacing: 14
            AbstractButton {
                id: playButton
                objectName: "audioPlayButton"
                width: 48
                height: 48
                activeFocusOnTab: true
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Button
                Accessible.name: card.vm.playing ? "Pause" : "Play"
                Keys.onReturnPressed: clicked()
                Keys.onSpacePressed: clicked()
                onClicked: card.vm.togglePlayPause()
                background: Rectangle { radius: 24; color: Qt.rgba(1, 1, 1, playButton.hovered ? 0.32 : 0.22) }
                contentItem: Item {
                    SpinnerIndicator {
                        objectName: "audioSpinner"
                        visible: card.vm.audioSpinner
                        anchors.centerIn: parent
                        width: 22
                        height: 22
                    }
                    SvgIcon {
                        objectName: card.vm.playing ? "pauseIcon" : "playIcon"
                        visible: !card.vm.audioSpinner
                        anchors.centerIn: parent
                        width: 22
                        height: 22
                        source: card.vm.playing ? "assets/icons/pause.svg" : "assets/icons/play.svg"
                        color: "white"
                    }
                }
                FocusRing { control: playButton; ringRadius: 24 }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 62
                spacing: 2
                AppText {
                    objectName: "audioTitle"
                    width: parent.width
                    text: card.vm.audioTitle
                    textFormat: Text.PlainText
                    textStyle: "titleSmall"
                    color: "white"
                    elide: Text.ElideRight
                }
                AppText {
                    objectName: "audioSubtitle"
                    width: parent.width
                    text: card.vm.audioSubtitle
                    textFormat: Text.PlainText
                    textStyle: "bodySmall"
                    color: Qt.rgba(1, 1, 1, 0.8)
                }
            }
        }
        ElegantSlider {
            id: slider
            objectName: "audioSlider"
            width: parent.width
            from: 0
            to: 1
            value: card.vm.sliderValue
            activeFocusOnTab: true
            onMoved: card.vm.seekTo(value)
            background: Rectangle {
                x: slider.leftPadding
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: slider.availableWidth
                height: 4
                radius: 2
                color: Qt.rgba(1, 1, 1, 0.3)
                Rectangle { width: slider.visualPosition * parent.width; height: parent.height; radius: 2; color: "white" }
            }
            handle: Rectangle {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: 14
                height: 14
                radius: 7
                color: "white"
                border.width: slider.activeFocus ? 2 : 0
                border.color: AppTheme.accent
            }
        }
    }
}
