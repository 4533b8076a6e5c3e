import QtQuick
import QtQuick.Templates as T

// A press on `button` takes the keys, as a desktop push button does: Space or Return then acts on
// what was pressed, not on the button or control the keys were on before (a Back left there by
// Tab would otherwise take a Return meant for the Submit just clicked). Keys in a text field stay
// there: a Send, a Clear or an Insert beside it is pressed on the way to typing on. The button
// keeps `focusPolicy: Qt.TabFocus`, so the toolkit takes nothing on a press itself; keys given
// here come by the mouse, which shows no focus ring. An item of no size, so that it knows the window
// whose keys it weighs.
Item {
    id: keys
    property T.AbstractButton button: null
    width: 0
    height: 0

    function _typingIn(item) {
        return (item instanceof TextInput || item instanceof TextEdit) && !item.readOnly
    }

    Connections {
        target: keys.button
        function onPressedChanged() {
            const b = keys.button
            if (!b.pressed || b.activeFocus || !b.enabled || !b.visible)
                return
            if (keys._typingIn(keys.Window.activeFocusItem))
                return
            b.forceActiveFocus(Qt.MouseFocusReason)
        }
    }
}
