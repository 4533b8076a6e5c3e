import QtQuick
import App.Core
import App.Theme

// Yes or no: two buttons side by side at the right from 360 px of width ("No", "Yes"),
// stacked full width below that ("Yes" over "No").
QuestionCardShell {
    id: card
    property string yesLabel: "Yes"
    property string noLabel: "No"
    signal submitted(var response)
    showSubmit: false
    QuestionAnswerState { id: answerState; kind: "confirmation" }
    function fire(yes) { if (!card.isSubmitting) submitted(answerState.confirmationMap(yes)) }
    Item {
        id: body
        width: parent.width
        readonly property bool wide: width >= 360
        height: wide ? 44 : 44 * 2 + 8
        PrimaryButton {
            id: yesButton
            objectName: "yesButton"
            text: card.yesLabel
            enabled: !card.isSubmitting
            width: body.wide ? implicitWidth : body.width
            x: body.wide ? body.width - width : 0
            y: 0
            onClicked: card.fire(true)
        }
        PrimaryButton {
            objectName: "noButton"
            text: card.noLabel
            enabled: !card.isSubmitting
            width: body.wide ? implicitWidth : body.width
            x: body.wide ? yesButton.x - 8 - width : 0
            y: body.wide ? 0 : 44 + 8
            onClicked: card.fire(false)
        }
    }
}
