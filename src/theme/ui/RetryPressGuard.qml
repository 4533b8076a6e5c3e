import QtQuick
import QtQuick.Templates as T

// What a page shows after an error or a refresh notice gave way by itself (the list or page tried
// again unasked and the service answered) does not take a press meant for what gave way. A user
// on the way to "Try Again" presses where it stood a moment ago: that press would otherwise land
// on whatever is there now (a row, a button of the content) and act on something never aimed at.
// arm() keeps the places of the buttons of the item that is going; a press on one of them is taken
// here and does nothing (what "Try Again" would have brought is on screen already). The places are
// given up once the pointer leaves them, is seen anywhere else (it was not on its way to "Try
// Again" as what it brought came, so a press later is aimed at what is shown), or a press lands
// anywhere else, which goes on as ever. Wheel and hover pass through; the keys are not touched.
Item {
    id: guard
    // The places, in this item's coordinates, while armed.
    property var places: []
    property bool armed: false

    // Keeps the places of the enabled buttons among `items` and those shown inside them (the
    // error block going, or the notice's own button, hidden with the notice by now). Nothing
    // while this page is not shown (behind another): no press there was aimed at it.
    function arm(items) {
        const found = []
        if (!guard.visible) {
            disarm()
            return
        }
        const collect = (item, shownOnly) => {
            if (!item || (shownOnly && !item.visible))
                return
            if (item instanceof T.AbstractButton) {
                if (item.enabled && item.width > 0 && item.height > 0)
                    found.push(item.mapToItem(guard, 0, 0, item.width, item.height))
                return
            }
            for (let i = 0; i < item.children.length; ++i)
                collect(item.children[i], true)
        }
        for (const item of items)
            collect(item, false)
        places = found
        armed = found.length > 0
    }
    function disarm() {
        armed = false
    }
    function _inPlace(point) {
        return places.some(p => point.x >= p.x && point.x < p.x + p.width && point.y >= p.y && point.y < p.y + p.height)
    }

    // The pointer seen away from the places: what is shown now is what it goes for.
    HoverHandler {
        enabled: guard.armed
        onPointChanged: if (guard.armed && !guard._inPlace(point.position)) guard.disarm()
    }
    // A press elsewhere: the user acts on what is shown now.
    PointHandler {
        enabled: guard.armed
        acceptedButtons: Qt.AllButtons
        onActiveChanged: if (active && !guard._inPlace(point.position)) guard.disarm()
    }
    Repeater {
        model: guard.armed ? guard.places : []
        MouseArea {
            required property rect modelData
            objectName: "retryPressGuard"
            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onExited: guard.disarm()
        }
    }
}
