import QtQuick
import App.Core
import App.Theme

// A free-text answer; it can be sent once the trimmed text is not empty.
QuestionCardShell {
    id: card
    property string placeholder
    property string initialText
    property int minLines: 3
    property int maxLines: 6
    signal submitted(var response)
    answer: answerState
    QuestionAnswerState { id: answerState; kind: "prose"; initialValue: card.initialText }
    canSubmit: answerState.canSubmit
    onSubmit: submitted(answerState.responseMap())
    ElegantTextField {
        objectName: "proseField"
        width: parent.width
        hint: card.placeholder.length > 0 ? card.placeholder : "Tell us in your own words…"
        minLines: card.minLines
        maxLines: card.maxLines
        text: answerState.text
        onTextChanged: answerState.text = text
    }
}
