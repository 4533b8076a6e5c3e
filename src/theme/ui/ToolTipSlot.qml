import QtQuick
import App.Theme

// The design's tooltip, made the first time it is to be shown: a row of chrome buttons makes no
// popups, shadows or texts it never shows. Place it inside the control it explains and bind
// `shown`; the tooltip sits as an `AppToolTip` placed there would.
Item {
    id: slot
    property string text
    property bool shown: false
    property int delay: 500
    property bool _made: false
    onShownChanged: if (shown) _made = true
    Loader {
        id: loader
        active: slot._made
        sourceComponent: Component {
            AppToolTip {
                objectName: "toolTip"
                parent: slot.parent
                // Not while the control it explains is hidden: a hidden button keeps the keys
                // (and its `shown`) until they move, and its tooltip stayed over what took its place.
                visible: slot.shown && slot.visible
                delay: slot.delay
                text: slot.text
            }
        }
    }
}
