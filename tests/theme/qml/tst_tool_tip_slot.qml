import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// A chrome button's tooltip, shown while the keys are on the button, is the design's and goes
// with the button: the top bar hides its back button when the page shown has no way back, and
// the tooltip that named it did not stay behind over the rail; a camera's caption bar hides its
// controls with its feed.
Item {
    id: root
    width: 400
    height: 300

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component {
        id: bar
        Row {
            x: 40
            y: 40
            spacing: 8
            property alias button: backButton
            TopBarIconButton { id: backButton; objectName: "back"; svgAsset: "assets/icons/back.svg"; tip: "Back" }
            TopBarIconButton { objectName: "help"; svgAsset: "assets/icons/ui_search.svg"; tip: "Help" }
        }
    }
    Component {
        id: cameraCaption
        Rectangle {
            x: 40
            y: 40
            width: 120
            height: 40
            color: "black"
            property alias button: reloadButton
            CameraControlButton { id: reloadButton; x: 6; y: 6; glyph: "refresh"; tip: "Reload feed" }
        }
    }

    UserTestCase {
        name: "ToolTipSlot"
        when: windowShown

        function test_tipGoesWithItsButton_data() {
            return [
                { tag: "top bar", bar: bar, text: "Back" },
                { tag: "camera caption", bar: cameraCaption, text: "Reload feed" },
            ]
        }
        function test_tipGoesWithItsButton(data) {
            const row = createTemporaryObject(data.bar, root)
            const button = reached(row.button)
            for (let i = 0; i < 5 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(button.visualFocus, "Tab reaches the button")
            let tip = null
            tryVerify(() => { tip = findChild(button, "toolTip"); return tip && tip.opened }, 20000,
                      "the design's tooltip shows for the keys")
            compare(tip.contentItem.text, data.text)
            button.visible = false  // the page shown has no way back; the feed is closed
            tryVerify(() => !tip.visible, 20000, "the tooltip stays after its button has gone")
        }
    }
}
