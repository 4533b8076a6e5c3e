import QtQuick
import App.Views.Settings

// Shows the strategist card that belongs to a display: the ratification card for a
// "ratification" display, the question card for a "question" one.
Loader {
    id: renderer
    property var display: ({})
    property bool busy: false
    signal lockIn()
    signal tweak()
    signal continued(int index, string freeText)
    signal usedDefault(int index)
    width: parent ? parent.width : 480
    sourceComponent: display && display.kind === "question" ? questionCard : ratificationCard
    Component {
        id: ratificationCard
        StrategyRatificationPrimitive {
            display: renderer.display
            busy: renderer.busy
            onLockIn: renderer.lockIn()
            onTweak: renderer.tweak()
        }
    }
    Component {
        id: questionCard
        QuestionCardPrimitive {
            display: renderer.display
            onContinued: (index, text) => renderer.continued(index, text)
            onUsedDefault: (index) => renderer.usedDefault(index)
        }
    }
}
