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
    onControlEnabledChanged: if (controlEnabled) keysTakenByDisabling = false
    readonly property Connections watch: Connections {
        target: keeper.control
        function onVisualFocusChanged() {
            if (!keeper.control.visualFocus && !keeper.control.enabled)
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
