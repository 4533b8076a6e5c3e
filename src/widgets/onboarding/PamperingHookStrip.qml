import QtQuick
import App.Core
import App.Theme
import App.Views.Settings

// The remarks a card shows above itself, as pills: of the JSON objects given, at most three whose
// confidence is at least the minimum. Takes no space without any; the pills fade in and slide up
// once.
Item {
    id: strip
    property var hooks: []
    property real minConfidence: 0.6
    readonly property var shownHooks: kept.hooks
    visible: kept.hooks.length > 0
    PamperingHookList {
        id: kept
        source: strip.hooks
        minConfidence: strip.minConfidence
    }
    implicitHeight: visible ? pills.implicitHeight + 16 : 0

    Column {
        id: pills
        width: strip.width
        spacing: 8
        opacity: 0
        transform: Translate { id: slide; y: 0 }
        Repeater {
            model: kept.hooks
            delegate: PamperingHookPill {
                required property var modelData
                width: pills.width
                hook: modelData
            }
        }
    }
    ParallelAnimation {
        id: entrance
        NumberAnimation { target: pills; property: "opacity"; from: 0; to: 1; duration: 220; easing.type: Easing.OutCubic }
        NumberAnimation { target: slide; property: "y"; from: pills.implicitHeight * 0.07; to: 0; duration: 220; easing.type: Easing.OutCubic }
    }
    // Once per strip: a new list for the same strip does not replay it.
    property bool entered: false
    onVisibleChanged: enter()
    Component.onCompleted: enter()
    function enter() {
        if (entered || !visible)
            return
        entered = true
        entrance.start()
    }
}
