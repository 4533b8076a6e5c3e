import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Settings

// The scroll that follows the keyboard focus measures the focused control where it will stand: a
// part shown in the same turn as the focus move is not placed until the next frame, and a scroll
// measured before then leaves the control out of view.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: scrolled
        Flickable {
            id: flick
            property alias gap: gap
            property alias field: field
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height
            FocusFollower { flickable: flick }
            Column {
                id: column
                width: flick.width
                Rectangle { id: gap; width: parent.width; height: 700; visible: false }
                Column {
                    width: parent.width
                    Rectangle { width: parent.width; height: 40 }
                    TextInput { id: field; width: parent.width; height: 30; text: "below" }
                }
            }
        }
    }

    UserTestCase {
        name: "FocusFollower"
        when: windowShown

        function test_aControlShownInTheSameTurnIsScrolledTo() {
            const flick = createTemporaryObject(scrolled, root)
            waitForRendering(flick)
            compare(flick.contentY, 0)
            // One turn: the part above the field shows, then the focus moves onto the field.
            flick.gap.visible = true
            flick.field.forceActiveFocus()
            verify(flick.field.activeFocus)
            const top = flick.field.mapToItem(flick, 0, 0).y
            verify(top >= 0 && top + flick.field.height <= flick.height,
                   "the field is in view once placed (top " + top + ")")
            waitForRendering(flick)
            const placed = flick.field.mapToItem(flick, 0, 0).y
            verify(placed >= 0 && placed + flick.field.height <= flick.height,
                   "the field stays in view after the frame (top " + placed + ")")
        }
    }
}
