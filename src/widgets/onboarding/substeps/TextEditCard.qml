import QtQuick
import App.Core
import App.Theme
import App.Views.Settings

// "text": the owner's words, as a prose question.
Item {
    id: card
    objectName: "textEditCard"
    required property var descriptor
    signal commit(var result)
    // The typed answer not yet sent, or nothing: the walker asks before Back throws it away.
    readonly property var unsent: cardModel.unsent(question.answer.text)
    width: parent ? parent.width : 480
    implicitHeight: question.implicitHeight
    TextEditCardModel { id: cardModel; descriptor: card.descriptor; onCommitted: (result) => card.commit(result) }
    ProseQuestion {
        id: question
        objectName: "text-edit-" + (card.descriptor ? card.descriptor.substepId : "")
        width: parent.width
        question: cardModel.question
        rationale: cardModel.rationale
        placeholder: cardModel.placeholder
        initialText: cardModel.initialText
        minLines: cardModel.minLines
        maxLines: cardModel.maxLines
        isSubmitting: cardModel.handedBack
        onSubmitted: (response) => cardModel.submit(response.freeText || "")
    }
}
