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
    Component.onCompleted: if (ready) rotation.start()
    onReadyChanged: if (ready) rotation.start()

    // The line that leaves fades out while the new one fades in.
    function crossFade() {
        leaving.text = shown.text
        shown.text = rotation.line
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
        Item {
            width: Math.max(0, Math.min(Math.max(shown.implicitWidth, leaving.implicitWidth),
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
            ParallelAnimation {
                id: fade
                NumberAnimation { target: shown; property: "opacity"; from: 0; to: 1; duration: 280; easing.type: Easing.OutQuad }
                NumberAnimation { target: leaving; property: "opacity"; from: 1; to: 0; duration: 280; easing.type: Easing.InQuad }
            }
        }
    }
}
