import QtQuick
import App.Core
import App.Theme
import App.Views.Settings

// "single-select": one of the configured options, as a radio question.
Item {
    id: card
    objectName: "singleSelectCard"
    required property var descriptor
    signal commit(var result)
    width: parent ? parent.width : 480
    implicitHeight: question.implicitHeight
    SingleSelectCardModel { id: cardModel; descriptor: card.descriptor; onCommitted: (result) => card.commit(result) }
    RadioQuestion {
        id: question
        width: parent.width
        question: cardModel.question
        rationale: cardModel.rationale
        options: cardModel.optionItems
        initialValue: cardModel.preselected
        isSubmitting: cardModel.handedBack
        onSubmitted: (response) => {
            const picked = response.selectedValues || []
            if (picked.length > 0)
                cardModel.submit(picked[0])
        }
    }
}
