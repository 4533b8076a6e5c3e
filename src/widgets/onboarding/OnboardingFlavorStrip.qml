import QtQuick
import App.Core
import App.Theme
import App.Views.Settings

// One line of the persona's flavour text beside a pulsing dot, changed every interval for another
// line of the role; nothing at all for a role without lines.
Item {
    id: strip
    property string roleId
    // The lines themselves, for a caller that holds them instead of the role (a role id wins).
    property var lines: []
    property int intervalMs: 4000
    property real horizontalInset: 16
    property real verticalInset: 8
    // False while the role is not known yet (the onboarding state is still being read): the line
    // is drawn, and the rotation starts, once it is.
    property bool ready: true
    readonly property string line: rotation.line
    readonly property bool rotating: rotation.rotating

    visible: rotation.lines.length > 0
    implicitWidth: visible ? pair.implicitWidth + 2 * horizontalInset : 0
    implicitHeight: visible ? pair.implicitHeight + 2 * verticalInset : 0

    OnboardingFlavorStripModel {
        id: rotation
        roleId: strip.roleId
        givenLines: strip.lines
        intervalMs: strip.intervalMs
        onLineChanged: strip.crossFade()
    }
    Component.onCompleted: {
        previousLine = rotation.line
        if (ready)
            rotation.start()
    }
    onReadyChanged: if (ready) rotation.start()

    // The line that leaves fades out while the new one fades in. The shown line follows the
    // rotation by its binding, so the leaving one is the line kept from the change before.
    property string previousLine
    function crossFade() {
        leaving.text = previousLine
        previousLine = rotation.line
        fade.restart()
    }

    // The dot and the line, centred together; a line wider than the strip wraps.
    Row {
        id: pair
        anchors.centerIn: parent
        spacing: 10
        Rectangle {
            id: dot
            width: 6
            height: 6
            radius: 3
            anchors.verticalCenter: parent.verticalCenter
            color: AppTheme.withAlpha(AppTheme.accent, 0.45)
            SequentialAnimation on opacity {
                running: strip.visible
                loops: Animation.Infinite
                NumberAnimation { from: 0.35; to: 1.0; duration: 1200; easing.type: Easing.InOutQuad }
                NumberAnimation { from: 1.0; to: 0.35; duration: 1200; easing.type: Easing.InOutQuad }
            }
        }
        // The box is as wide as the longer of the two lines on one line (measured apart from the
        // box, whose width the wrapped texts take), so the dot stays beside the shown line.
        TextMetrics { id: shownWidth; font: shown.font; text: shown.text }
        TextMetrics { id: leavingWidth; font: leaving.font; text: leaving.text }
        Item {
            width: Math.max(0, Math.min(Math.ceil(Math.max(shownWidth.advanceWidth, leavingWidth.advanceWidth)),
                                        strip.width - 2 * strip.horizontalInset - dot.width - pair.spacing))
            height: shown.implicitHeight
            anchors.verticalCenter: parent.verticalCenter
            AppText {
                id: leaving
                width: parent.width
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                textStyle: "bodyMedium"
                italic: true
                color: AppTheme.txtSecondary
                opacity: 0
            }
            AppText {
                id: shown
                objectName: "flavor-" + text
                width: parent.width
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                textStyle: "bodyMedium"
                italic: true
                color: AppTheme.txtSecondary
                text: rotation.line
            }
            // Once the old line has faded, it no longer holds the box open: a shorter new line
            // keeps the dot beside it instead of where the longer one began.
            ParallelAnimation {
                id: fade
                onFinished: leaving.text = ""
                NumberAnimation { target: shown; property: "opacity"; from: 0; to: 1; duration: 280; easing.type: Easing.OutQuad }
                NumberAnimation { target: leaving; property: "opacity"; from: 1; to: 0; duration: 280; easing.type: Easing.InQuad }
            }
        }
    }
}
