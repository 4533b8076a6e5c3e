import QtQuick
import App.Core
import App.Theme

// Several choices among options, with a hint line about the count and an optional "Other" text.
QuestionCardShell {
    id: card
    property var options: []
    property int minSelections: 0
    property int maxSelections: 0
    property bool allowFreeText: false
    signal submitted(var response)
    answer: answerState
    QuestionAnswerState { id: answerState; kind: "multiSelect"; options: card.options; minSelections: card.minSelections; maxSelections: card.maxSelections; allowFreeText: card.allowFreeText }
    canSubmit: answerState.canSubmit
    onSubmit: submitted(answerState.responseMap())
    OptionPills { width: parent.width; multi: true; options: card.options; selectedValues: answerState.selected; onTapped: (value) => answerState.tap(value) }
    Item { width: 1; height: 16; visible: card.allowFreeText }
    ElegantTextField {
        objectName: "otherField"
        visible: card.allowFreeText
        width: parent.width
        label: "Other"
        hint: "Add anything else worth knowing"
        minLines: 2
        maxLines: 4
        text: answerState.text
        onTextChanged: answerState.text = text
    }
    Item { width: 1; height: 8; visible: answerState.hintLine.length > 0 }
    AppText {
        objectName: "hintLine"
        visible: answerState.hintLine.length > 0
        width: parent.width
        text: answerState.hintLine
        textStyle: "bodySmall"
        color: AppTheme.txtTertiary
        wrapMode: Text.Wrap
    }
}
