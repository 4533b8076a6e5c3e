import QtQuick
import App.Core
import App.Theme

// One choice among options, with an optional "Other" text. submitted(response).
QuestionCardShell {
    id: card
    property var options: []
    property string initialValue
    property bool allowFreeText: false
    signal submitted(var response)
    answer: answerState
    QuestionAnswerState { id: answerState; kind: "radio"; options: card.options; initialValue: card.initialValue; allowFreeText: card.allowFreeText }
    canSubmit: answerState.canSubmit
    onSubmit: submitted(answerState.responseMap())
    OptionPills { width: parent.width; options: card.options; selectedValues: answerState.selected; onTapped: (value) => answerState.tap(value) }
    Item { width: 1; height: 16; visible: card.allowFreeText }
    ElegantTextField {
        objectName: "otherField"
        visible: card.allowFreeText
        width: parent.width
        label: "Other"
        hint: "Or describe in your own words"
        minLines: 2
        maxLines: 4
        text: answerState.text
        onTextChanged: answerState.text = text
    }
}
