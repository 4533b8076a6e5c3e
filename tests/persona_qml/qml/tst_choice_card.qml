import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Settings

// The choice card in both layouts and both themes: hover warms the border and moves the chevron,
// a press sinks it, a tap (mouse or keyboard) runs its action once. Renders go to APP_RENDER_DIR.
Item {
    id: root
    width: 900
    height: 600
    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Column {
        id: cards
        x: 40
        y: 40
        spacing: 12
        property int taps: 0
        ChoiceCard {
            id: horizontalCard
            width: 520
            title: "Political"
            description: "Parties, individual politicians, and campaign teams"
            icon: "\u2691"
            accentColor: "#3D4A94"
            onTapped: cards.taps += 1
        }
        Row {
            spacing: 12
            ChoiceCard {
                id: verticalCard
                width: 254
                layout: "vertical"
                title: "Layer farm"
                description: "Egg production"
                icon: "\u25EF"
                accentColor: "#5B9A6B"
                onTapped: cards.taps += 10
            }
            ChoiceCard {
                width: 254
                layout: "vertical"
                title: "Something else"
                description: "Tell us more during onboarding"
                icon: "\u2026"
                accentColor: "#BF7B3F"
            }
        }
    }

    UserTestCase {
        name: "ChoiceCard"
        when: windowShown
        function init() { cards.taps = 0 }
        function cleanup() { AppTheme.setModeOverride("") }

        function test_hoverPressTap_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_hoverPressTap(data) {
            AppTheme.setModeOverride(data.mode)
            mouseMove(root, 890, 590)
            tryCompare(horizontalCard, "hovered", false)
            render("choice_card_rest_" + data.tag, 300)
            mouseMove(horizontalCard, horizontalCard.width / 2, horizontalCard.height / 2)
            tryCompare(horizontalCard, "hovered", true)
            render("choice_card_hover_" + data.tag, 300)
            mousePress(reached(horizontalCard))
            tryCompare(horizontalCard, "scale", 0.99)
            mouseRelease(horizontalCard)
            tryCompare(horizontalCard, "scale", 1)
            compare(cards.taps, 1)
            mouseClick(reached(verticalCard))
            compare(cards.taps, 11)
            // From the keyboard: the focused card runs its action on Enter and Space.
            horizontalCard.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Space)
            compare(cards.taps, 13)
            keyClick(Qt.Key_Tab)
            verify(verticalCard.activeFocus)
        }
    }
}
