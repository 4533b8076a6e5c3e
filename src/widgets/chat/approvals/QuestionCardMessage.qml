import QtQuick
import App.Core
import App.Theme

// A question from the assistant, drawn by the design system's question card and answered with
// an answer-question event; a payload that cannot be read is one line with the reason.
Item {
    id: root
    property ChatService service
    property string messageId
    property var message: ({})
    readonly property alias model: cardModel
    implicitWidth: 460
    implicitHeight: cardModel.valid ? question.implicitHeight : fallback.implicitHeight

    QuestionCardMessageModel {
        id: cardModel
        service: root.service
        messageId: root.messageId
        message: root.message
    }
    AppText {
        id: fallback
        objectName: "questionFallback"
        visible: !cardModel.valid
        width: parent.width
        text: cardModel.fallbackText
        textStyle: "bodySmall"
        italic: true
        color: AppTheme.txtTertiary
        wrapMode: Text.Wrap
    }
    QuestionCard {
        id: question
        objectName: "questionCard"
        visible: cardModel.valid
        width: parent.width
        kind: cardModel.kind
        question: cardModel.question
        options: cardModel.options
        minSelections: cardModel.minSelections
        maxSelections: cardModel.maxSelections
        allowFreeText: cardModel.allowFreeText
        isSubmitting: cardModel.busy
        enabled: cardModel.actionable
        onSubmitted: (response) => cardModel.submit(response)
        // The transcript makes a row's card anew when it comes back into view: the options
        // picked and the words typed are the conversation's, taken up again here and kept as
        // they change.
        property bool answerTakenUp: false
        readonly property QuestionAnswerState answer: item ? (item as QuestionCardShell).answer : null
        onLoaded: {
            const kept = cardModel.keptAnswer()
            if (kept && answer)
                answer.restore(kept.selected, kept.text)
            answerTakenUp = true
        }
        Connections {
            target: question.answerTakenUp ? question.answer : null
            function onChanged() { cardModel.keepAnswer(question.answer.selected, question.answer.text) }
        }
    }
}
