import QtQuick
import QtQuick.Controls

// Turns the router's list of pages for one navigator into StackView operations: the pages both
// lists share (by key) stay, the rest are popped and pushed. The entering or leaving page plays
// its route's transition; the page beneath stays still.
StackView {
    id: stack
    property var pages: []
    property var registry: null
    property var _keys: []
    property var _transitions: []
    property string _transition: "default"

    // forward / reverse durations and the motion of each transition
    readonly property int enterMs: _transition === "fade" ? 250 : 300
    readonly property int exitMs: 300
    readonly property bool slides: _transition === "slideFromLeft" || _transition === "slideFromRight"
    readonly property real fromX: _transition === "slideFromLeft" ? -width : (_transition === "slideFromRight" ? width : 0)
    readonly property real fromScale: _transition === "scale" ? 0.8 : 1.0
    readonly property var curve: [0.42, 0.0, 0.58, 1.0, 1.0, 1.0]

    onPagesChanged: sync()
    Component.onCompleted: sync()
    // Once the stack comes to rest, only its top page is drawn, as it stands at the end of its
    // transition: a navigation made while another still played cuts that one short, and would
    // otherwise leave a page it left drawn under the new one, or a page half faded in.
    onBusyChanged: if (!busy) settle()

    function settle() {
        for (let i = 0; i < depth - 1; ++i) {
            const below = get(i, StackView.DontLoad)
            if (below)
                below.visible = false
        }
        const top = currentItem
        if (top) {
            top.visible = true
            top.opacity = 1
            top.x = 0
            top.scale = 1
        }
    }

    function sync() {
        if (!registry)
            return
        const want = pages || []
        let common = 0
        while (common < _keys.length && common < want.length && _keys[common] === want[common].key)
            common++
        if (common === _keys.length && common === want.length)
            return
        // Going back plays the leaving page's own transition in reverse; anything else plays the
        // transition of the page that comes on top.
        const backOnly = common === want.length && common < _keys.length && common > 0
        const next = want.length > 0 ? want[want.length - 1] : null
        _transition = backOnly ? _transitions[_transitions.length - 1]
                               : (next ? (next.transition || "default") : "default")
        if (common === 0 && depth > 0) {
            // Nothing shared: replace the whole stack, the first new page with its transition.
            const items = []
            for (let i = 0; i < want.length; ++i) {
                const b = registry.build(want[i])
                items.push(b.url, b.properties)
            }
            if (items.length > 0)
                replace(null, items)
            else
                clear()
        } else {
            if (common < _keys.length) {
                // The page kept on top may never have been shown (the pages under the top of a
                // chain are made only when needed): made now, or the pop would find no page to
                // stop at and take every page but the first, and the one left would be the wrong one.
                if (common === 0) clear()
                else pop(get(common - 1, StackView.ForceLoad), common === want.length ? StackView.PopTransition : StackView.Immediate)
            }
            for (let i = common; i < want.length; ++i) {
                const b = registry.build(want[i])
                push(b.url, b.properties, i === want.length - 1 && depth > 0 ? StackView.PushTransition : StackView.Immediate)
            }
        }
        _keys = want.map(function(p) { return p.key })
        _transitions = want.map(function(p) { return p.transition || "default" })
    }

    pushEnter: Transition {
        ParallelAnimation {
            NumberAnimation { property: "opacity"; from: stack.slides ? 1 : 0; to: 1; duration: stack.enterMs; easing.type: Easing.BezierSpline; easing.bezierCurve: stack.curve }
            NumberAnimation { property: "x"; from: stack.fromX; to: 0; duration: stack.enterMs; easing.type: Easing.BezierSpline; easing.bezierCurve: stack.curve }
            NumberAnimation { property: "scale"; from: stack.fromScale; to: 1; duration: stack.enterMs; easing.type: Easing.BezierSpline; easing.bezierCurve: stack.curve }
        }
    }
    pushExit: Transition { PauseAnimation { duration: stack.enterMs } }
    popEnter: Transition { PauseAnimation { duration: stack.exitMs } }
    popExit: Transition {
        ParallelAnimation {
            NumberAnimation { property: "opacity"; from: 1; to: stack.slides ? 1 : 0; duration: stack.exitMs; easing.type: Easing.BezierSpline; easing.bezierCurve: stack.curve }
            NumberAnimation { property: "x"; from: 0; to: stack.fromX; duration: stack.exitMs; easing.type: Easing.BezierSpline; easing.bezierCurve: stack.curve }
            NumberAnimation { property: "scale"; from: 1; to: stack.fromScale; duration: stack.exitMs; easing.type: Easing.BezierSpline; easing.bezierCurve: stack.curve }
        }
    }
    replaceEnter: pushEnter
    replaceExit: pushExit
}
