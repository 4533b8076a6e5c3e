import QtQuick
import App.Core
import App.Theme

// The common frame of a question card: question, reason, body, and "Continue" ("Saving…" while
// the owner submits). `canSubmit` false shows the button inactive.
ElegantHitlCard {
    id: shell
    property string question
    property string rationale
    property bool canSubmit: true
    property bool isSubmitting: false
    property bool showSubmit: true
    // The answer being made (the choices and the words), for a card of a question that keeps it
    // while the card is made again; none for a card with nothing to keep.
    property QuestionAnswerState answer: null
    default property alias body: bodyColumn.data
    signal submit()
    padding: 16

    AppText {
        objectName: "questionText"
        visible: shell.question.length > 0
        width: parent.width
        text: shell.question
        textStyle: "bodyMedium"
        color: AppTheme.txtPrimary
        wrapMode: Text.Wrap
        maximumLineCount: 8
    }
    Item { width: 1; height: 4; visible: shell.question.length > 0 && shell.rationale.length > 0 }
    AppText {
        objectName: "rationaleText"
        visible: shell.question.length > 0 && shell.rationale.length > 0
        width: parent.width
        text: shell.rationale
        textStyle: "labelSmall"
        color: AppTheme.txtTertiary
        wrapMode: Text.Wrap
        maximumLineCount: 4
    }
    Item { width: 1; height: 16; visible: shell.question.length > 0 }
    Column { id: bodyColumn; width: parent.width }
    Item { width: 1; height: 20; visible: shell.showSubmit }
    DialogButtonRow {
        visible: shell.showSubmit
        width: parent.width
        PrimaryButton {
            objectName: "submitButton"
            text: shell.isSubmitting ? "Saving…" : "Continue"
            enabled: !shell.isSubmitting && shell.canSubmit
            onClicked: shell.submit()
        }
    }
}
