import QtQuick
import App.Core
import App.Theme
import App.Views.Settings

// The interview: one question of the service at a time (picks, free text, a note in the owner's
// own words, or connecting an outside account), until the service says it is done; then its
// summary and up to four of the facts it took. Hosts set `stepId` and `substepId` when they make
// the card and hear `done` once.
CleanContainer {
    id: card
    objectName: "onboardingQACard"
    property string stepId
    property string substepId
    signal done(var response)
    readonly property alias model: qa
    padding: 20
    implicitWidth: 480

    // Whether the keyboard was in the card: a new question then takes it on its first control, as
    // the old one's controls go with the old question.
    property bool keyboardInside: false
    function holds(item) {
        for (let i = item; i; i = i.parent)
            if (i === card)
                return true
        return false
    }
    Connections {
        target: card.Window.window
        function onActiveFocusItemChanged() {
            const item = card.Window.activeFocusItem
            if (item && item !== card.Window.contentItem)
                card.keyboardInside = card.holds(item)
        }
    }

    OnboardingQACardModel {
        id: qa
        onDone: (response) => card.done(response)
    }
    Component.onCompleted: {
        qa.stepId = card.stepId
        qa.substepId = card.substepId
        qa.start()
    }

    Loader {
        objectName: "qaView_" + qa.view
        width: parent.width
        sourceComponent: qa.view === "error" ? errorView
                         : qa.view === "done" ? doneView
                         : qa.view === "question" ? questionView : loadingView
    }

    Component {
        id: loadingView
        Column {
            objectName: "qaLoading"
            spacing: 12
            AppText {
                width: parent.width
                wrapMode: Text.Wrap
                text: "Looking you up first. This takes about twenty seconds."
                textStyle: "bodySmall"
                color: AppTheme.txtSecondary
            }
            Rectangle { width: Math.min(220, parent.width); height: 18; radius: 4; color: AppTheme.bgSecondary }
            Rectangle { width: Math.min(160, parent.width); height: 14; radius: 4; color: AppTheme.bgSecondary }
            Row {
                spacing: 8
                Repeater {
                    model: [96, 120, 80]
                    Rectangle { required property int modelData; width: modelData; height: 36; radius: 4; color: AppTheme.bgSecondary }
                }
            }
        }
    }

    Component {
        id: errorView
        Column {
            objectName: "qaError"
            spacing: 12
            AppText {
                objectName: "qaErrorText"
                width: parent.width
                wrapMode: Text.Wrap
                text: qa.errorText.length > 0 ? qa.errorText : "Something went wrong"
                color: AppTheme.errorText
            }
            Item {
                width: parent.width
                height: retryButton.implicitHeight
                CleanButton {
                    id: retryButton
                    objectName: "qaRetry"
                    anchors.right: parent.right
                    variant: "secondary"
                    text: "Retry"
                    onClicked: qa.retry()
                }
            }
        }
    }

    Component {
        id: doneView
        Column {
            objectName: "qaDone"
            spacing: 12
            Row {
                spacing: 8
                SvgIcon { width: 20; height: 20; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/ui_seal_check.svg"; color: AppTheme.successClr }
                AppText { anchors.verticalCenter: parent.verticalCenter; text: "All set"; textStyle: "headlineSmall"; weight: 600; color: AppTheme.txtPrimary }
            }
            AppText {
                objectName: "qaSummary"
                visible: qa.summary.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: qa.summary
                color: AppTheme.txtSecondary
            }
            AppText {
                visible: qa.keyFacts.length > 0
                text: "Here's what I'll work from:"
                weight: 600
                color: AppTheme.txtPrimary
            }
            Repeater {
                model: qa.keyFacts
                Row {
                    required property var modelData
                    objectName: "qaFact"
                    width: parent.width
                    spacing: 8
                    AppText {
                        width: 112
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: modelData.label
                        textStyle: "bodySmall"
                        color: AppTheme.txtTertiary
                    }
                    AppText {
                        width: parent.width - 120
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: modelData.value
                        textStyle: "bodySmall"
                        color: AppTheme.txtPrimary
                    }
                }
            }
        }
    }

    Component {
        id: questionView
        Column {
            id: questionColumn
            objectName: "qaQuestion"
            spacing: 12
            Component.onCompleted: if (card.keyboardInside) Qt.callLater(() => {
                const first = questionColumn.nextItemInFocusChain(true)
                if (first && card.holds(first))
                    first.forceActiveFocus(Qt.TabFocusReason)
            })
            AppText {
                objectName: "qaQuestionText"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: qa.question
                textStyle: "headlineSmall"
                weight: 600
                color: AppTheme.txtPrimary
            }
            AppText {
                visible: qa.rationale.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: qa.rationale
                textStyle: "bodySmall"
                color: AppTheme.txtTertiary
            }
            // Chips.
            Flow {
                objectName: "qaChips"
                visible: qa.answerArea === "chips"
                width: parent.width
                spacing: 8
                Repeater {
                    model: qa.answerArea === "chips" ? qa.options : []
                    QAChip {
                        required property string modelData
                        label: modelData
                        selected: qa.picked.indexOf(modelData) >= 0
                        enabled: !qa.submitting
                        onClicked: qa.toggleOption(modelData)
                    }
                }
            }
            // The connect card of an OAuth question.
            QAConnectCard {
                visible: qa.answerArea === "oauth"
                width: parent.width
                cardModel: qa
            }
            // Free text (and the fallback of a provider the connect card does not know).
            Loader {
                objectName: "qaTextLoader"
                width: parent.width
                active: qa.answerArea === "text" || (qa.answerArea === "oauth" && !qa.providerSupported)
                visible: active
                sourceComponent: OnboardingInputField {
                    objectName: "qa-text-" + card.stepId + "-" + card.substepId
                    label: "Your answer"
                    maxLines: 3
                    isLoading: qa.submitting
                    submitLabel: "Continue"
                    onSubmit: (text) => qa.submitText(text)
                }
            }
            // Tell me more.
            TextActionButton {
                objectName: "qaTellMe"
                visible: qa.showTellMe && !qa.tellMeOpen
                enabled: !qa.submitting
                text: "Tell me more \u2014 type it yourself"
                textColor: AppTheme.accent
                onClicked: qa.openTellMe()
            }
            Rectangle {
                objectName: "qaTellMeBox"
                visible: qa.showTellMe && qa.tellMeOpen
                width: parent.width
                height: tellMeColumn.implicitHeight + 24
                radius: 8
                color: "transparent"
                border.width: 1
                border.color: AppTheme.bdrLight
                Column {
                    id: tellMeColumn
                    x: 12; y: 12
                    width: parent.width - 24
                    spacing: 8
                    ElegantTextField {
                        id: tellMeField
                        objectName: "qaTellMeField"
                        width: parent.width
                        hint: "Share more in your own words\u2026"
                        maxLines: 3
                        minLines: 2
                        enabled: !qa.submitting
                        text: qa.tellMeText
                        onEdited: (text) => qa.tellMeText = text
                    }
                    Item {
                        width: parent.width
                        height: sendButton.implicitHeight
                        PrimaryButton {
                            id: sendButton
                            objectName: "qaSend"
                            anchors.right: parent.right
                            text: "Send"
                            enabled: qa.canSend
                            onClicked: qa.sendTellMe()
                        }
                    }
                }
            }
            AppText {
                objectName: "qaSubmitError"
                visible: qa.submitError.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                text: qa.submitError
                textStyle: "bodySmall"
                color: AppTheme.errorText
            }
            Item {
                visible: qa.chipsFooter
                width: parent.width
                height: continueButton.implicitHeight
                PrimaryButton {
                    id: continueButton
                    objectName: "qaContinue"
                    anchors.right: parent.right
                    text: qa.submitting ? "" : "Continue"
                    enabled: qa.canContinue
                    onClicked: qa.continueWithChips()
                    SpinnerIndicator {
                        visible: qa.submitting
                        anchors.centerIn: parent
                        width: 18
                        height: 18
                        strokeWidth: 2
                        color: Qt.rgba(1, 1, 1, 0.85)
                    }
                }
            }
        }
    }
}
