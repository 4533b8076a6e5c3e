import QtQuick
import App.Core
import App.Theme

// The section after a proposal's fields listing the assistant's open questions under
// "I'd like to clarify", one bullet row each. Display only: nothing travels back.
Column {
    id: block
    property var questions: []
    objectName: "clarifyingQuestions"
    width: parent ? parent.width : 300
    spacing: 6
    ElegantSectionLabel { text: "I'd like to clarify" }
    Repeater {
        model: block.questions
        delegate: ElegantBulletRow {
            required property var modelData
            objectName: "clarifyingQuestion"
            width: block.width
            text: typeof modelData === "string" ? modelData : (modelData.question || "")
        }
    }
}
