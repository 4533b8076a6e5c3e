import QtQuick
import QtQuick.Templates as T

// Keys taken from `control` by disabling it (while what it started is under way: a save, a
// request, a browser sign-in) come back as keyboard focus: Qt hands them back on enabling for no
// keyboard reason, which would hide the focus ring, so the user would not see where they are to
// go on with Space, Return or Tab. A click never shows the ring: only keys the ring marked count.
QtObject {
    id: keeper
    property T.Control control: null
    property bool keysTakenByDisabling: false
    readonly property bool controlEnabled: !!control && control.enabled
    // Qt hands the keys back after it has told of the enabling, in the same turn; keys that do
    // not come back then went elsewhere, and a later click must not show the ring.
    onControlEnabledChanged: if (controlEnabled) Qt.callLater(keeper.forget) // qmllint disable type
    function forget() {
        if (controlEnabled)
            keysTakenByDisabling = false
    }
    // Disabled itself or by a container around it: a disabled focus scope (a Loader, a card) takes
    // the keys before its controls are told they are disabled.
    function disabled() {
        for (let p = control; p; p = p.parent)
            if (!p.enabled)
                return true
        return false
    }
    readonly property Connections watch: Connections {
        target: keeper.control
        function onVisualFocusChanged() {
            if (!keeper.control.visualFocus && keeper.disabled())
                keeper.keysTakenByDisabling = true
        }
        function onActiveFocusChanged() {
            if (keeper.control.activeFocus && keeper.control.enabled && keeper.keysTakenByDisabling)
                keeper.control.focusReason = Qt.TabFocusReason
            if (keeper.control.activeFocus)
                keeper.keysTakenByDisabling = false
        }
    }
}
