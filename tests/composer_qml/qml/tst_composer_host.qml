import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Chat

// The floating composer over a page that takes clicks (a list's rows): a click anywhere on the
// composer (its disclaimer, the fade band above it, the fill beside the input) never reaches the
// page under it; a click above it does.
Item {
    id: root
    width: 1200
    height: 700

    property int pagePresses: 0
    // The page: rows under the whole window, each click one press.
    MouseArea { anchors.fill: parent; onPressed: root.pagePresses++ }

    Component {
        id: hostComponent
        FloatingComposerHost {
            path: "/tasks"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        }
    }

    UserTestCase {
        name: "FloatingComposerHost"
        when: windowShown

        // Where a case clicks: an item of the host and a point in it (fractions of its size).
        function test_clickStaysOnTheComposer_data() {
            return [
                { tag: "the disclaimer", target: "disclaimer", fx: 0.5, fy: 0.5, reaches: false },
                { tag: "the fade band", target: "host", fx: 0.5, fy: 0.02, reaches: false },
                { tag: "the fill beside the input", target: "host", fx: 0.01, fy: 0.9, reaches: false },
                { tag: "the page above it", target: "above", fx: 0.5, fy: 0.5, reaches: true },
            ]
        }
        function test_clickStaysOnTheComposer(data) {
            const host = createTemporaryObject(hostComponent, root)
            tryVerify(function() { return host.controller.shown && host.height > 48 }, 20000, "the composer shows")
            const disclaimer = findChild(host, "disclaimer")
            tryVerify(function() { return disclaimer && disclaimer.visible && disclaimer.height > 0 }, 20000, "the disclaimer shows")
            waitForRendering(host)
            root.pagePresses = 0
            if (data.target === "above") {
                mouseClick(reached(root), root.width * data.fx, (root.height - host.height) * data.fy)
            } else {
                const item = data.target === "disclaimer" ? disclaimer : host
                mouseClick(reached(item), item.width * data.fx, item.height * data.fy)
            }
            compare(root.pagePresses, data.reaches ? 1 : 0)
        }
    }
}
