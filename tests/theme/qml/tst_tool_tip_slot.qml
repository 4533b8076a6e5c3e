import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// A chrome button's tooltip, shown while the keys are on the button, goes with the button: the
// top bar hides its back button when the page shown has no way back, and the tooltip that named
// it did not stay behind over the rail.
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
            property alias back: backButton
            TopBarIconButton { id: backButton; objectName: "back"; svgAsset: "assets/icons/back.svg"; tip: "Back" }
            TopBarIconButton { objectName: "help"; svgAsset: "assets/icons/ui_search.svg"; tip: "Help" }
        }
    }

    UserTestCase {
        name: "ToolTipSlot"
        when: windowShown

        function test_tipGoesWithItsButton() {
            const row = createTemporaryObject(bar, root)
            const back = reached(row.back)
            for (let i = 0; i < 5 && !back.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(back.visualFocus, "Tab reaches the back button")
            let tip = null
            tryVerify(() => { tip = findChild(back, "toolTip"); return tip && tip.opened }, 20000, "the tooltip shows for the keys")
            back.visible = false  // the page shown has no way back
            tryVerify(() => !tip.visible, 20000, "the tooltip stays after its button has gone")
        }
    }
}
