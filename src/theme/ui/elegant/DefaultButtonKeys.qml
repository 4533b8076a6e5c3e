import QtQuick
import QtQuick.Templates as T

// The rule of a dialog's default button (its OK, Save, Done or confirm button): a Return or Enter
// that no control under `area` took presses it, so that Return does what the button drawn as the
// default says, wherever the keys stand in the dialog (the day grid and the buttons take their
// own). `area` is the popup's own item unless told otherwise. The dialog frame keeps this rule,
// handling Return itself (`returnKeys` false) and giving the button the keys as it opens; the
// pickers that draw their own card keep it too.
QtObject {
    id: rule
    property T.Popup popup: null
    property Item area: popup && popup.contentItem ? popup.contentItem.parent : null
    property T.AbstractButton button: null
    property bool returnKeys: true
    // Each opening starts with the keys on the dialog's content, on no control: not on the button
    // the last opening was left by (a Return there would press Cancel again).
    property bool keysFromTheTop: true
    readonly property bool ready: button !== null && button.visible && button.enabled

    function press() {
        if (popup && popup.visible && ready)
            button.clicked()
    }
    // The keys go to the button when they stand on `area` itself, not when a control of the
    // dialog took them first.
    function takeKeys() {
        if (ready && area && area.Window.activeFocusItem === area)
            button.forceActiveFocus(Qt.PopupFocusReason)
    }

    readonly property Connections _opening: Connections {
        target: rule.keysFromTheTop ? rule.popup : null
        function onAboutToShow() {
            if (rule.popup.contentItem)
                rule.popup.contentItem.focus = true
        }
    }
    readonly property Connections _returnKeys: Connections {
        target: rule.returnKeys && rule.area ? rule.area.Keys : null
        function onReturnPressed() { rule.press() }
        function onEnterPressed() { rule.press() }
    }
}
