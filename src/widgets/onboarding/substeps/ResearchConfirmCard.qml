import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// The research substep shown in place: what the web look-up found, as chips to keep or drop (the
// confident ones kept), and a line of the owner's own, typed or dictated. It commits its substep
// itself and then calls `done`.
Column {
    id: card
    objectName: "researchConfirmCard"
    property string moduleId
    property string substepId
    property string title: "Tell us about you"
    property string description
    property alias cardModel: cardModel
    property alias dictation: voice
    signal done()
    width: parent ? parent.width : 480
    spacing: 0
    ResearchConfirmCardModel {
        id: cardModel
        moduleId: card.moduleId
        substepId: card.substepId
        dictation: voice
        onDone: card.done()
    }
    VoiceDictationController { id: voice; field: freeText.editorItem }
    Component.onCompleted: cardModel.start()

    PamperingHookStrip { width: parent.width; hooks: cardModel.hooks; minConfidence: 0.6 }

    SubstepCardFrame {
        id: frame
        width: parent.width

        // Loading.
        Column {
            visible: cardModel.loading
            width: parent.width
            spacing: 12
            OnboardingSkeleton { width: parent.width; height: 320 }
            PersonaFlavorStrip { width: parent.width }
        }

        // The research failed.
        Column {
            objectName: "researchErrorView"
            visible: !cardModel.loading && cardModel.loadError.length > 0
            width: parent.width
            spacing: 8
            AppText { width: parent.width; wrapMode: Text.Wrap; textFormat: Text.PlainText; text: card.title; textStyle: "headlineSmall"; weight: 600 }
            AppText { width: parent.width; wrapMode: Text.Wrap; text: "We couldn't load this step right now." }
            AppText { objectName: "researchErrorText"; width: parent.width; wrapMode: Text.Wrap; maximumLineCount: 3; elide: Text.ElideRight
                textFormat: Text.PlainText; text: cardModel.loadError; textStyle: "bodySmall"; color: AppTheme.txtTertiary }
            Item {
                width: parent.width
                height: retryButton.height
                PrimaryButton { id: retryButton; objectName: "researchRetry"; anchors.right: parent.right; text: "Retry"; onClicked: cardModel.retry() }
            }
        }

        // What the research found.
        Column {
            objectName: "researchBody"
            visible: !cardModel.loading && cardModel.loadError.length === 0 && cardModel.hasResult
            width: parent.width
            spacing: 12
            AppText { width: parent.width; wrapMode: Text.Wrap; text: "Here's what we found about you"; textStyle: "headlineSmall"; weight: 600 }
            AppText { width: parent.width; wrapMode: Text.Wrap; color: AppTheme.txtSecondary; textStyle: "bodySmall"
                text: "We did a quick web look-up to save you the typing. Tap chips to keep, untap to drop." }
            AppText {
                objectName: "researchSummary"
                visible: text.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.italic: cardModel.summary.length > 0
                text: cardModel.summary.length > 0 ? cardModel.summary : card.description
                color: AppTheme.txtSecondary
            }
            AppText { visible: cardModel.hasCandidates; width: parent.width; wrapMode: Text.Wrap; text: "What we found. Tap to keep what's right"; weight: 600 }
            Flow {
                visible: cardModel.hasCandidates
                width: parent.width
                spacing: 8
                Repeater {
                    model: cardModel.candidates
                    delegate: AbstractButton {
                        id: chip
                        required property string id
                        required property string label
                        required property bool kept
                        objectName: "research-candidate-" + id
                        text: label
                        activeFocusOnTab: true
                        implicitWidth: Math.min(card.width - 48, chipText.implicitWidth + 28)
                        implicitHeight: Math.max(34, chipText.implicitHeight + 14)
                        Accessible.role: Accessible.CheckBox
                        Accessible.checked: kept
                        Keys.onReturnPressed: clicked()
                        Keys.onSpacePressed: clicked()
                        onClicked: cardModel.toggle(id)
                        contentItem: AppText {
                            id: chipText
                            text: chip.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: Text.AlignHCenter
                            weight: chip.kept ? 600 : 400
                            color: chip.kept ? "white" : AppTheme.txtPrimary
                            Behavior on color { ColorAnimation { duration: 150 } }
                        }
                        background: Rectangle {
                            radius: 17
                            color: chip.kept ? AppTheme.accentAdaptedFor(AppTheme.isDark, "#3D4A94") : "transparent"
                            border.width: 1
                            border.color: chip.kept ? AppTheme.accentAdaptedFor(AppTheme.isDark, "#3D4A94") : AppTheme.bdrLight
                            Behavior on color { ColorAnimation { duration: 150 } }
                            FocusRing { control: chip; ringRadius: 17 }
                        }
                    }
                }
            }
            AppText {
                objectName: "researchMissingBasics"
                visible: cardModel.noSignal
                width: parent.width
                wrapMode: Text.Wrap
                color: AppTheme.txtSecondary
                textStyle: "bodySmall"
                text: "We couldn't find some basics: hometown, birth year, current role. If those matter to you, drop them in below."
            }
            AppText { objectName: "researchFreeTextLabel"; width: parent.width; wrapMode: Text.Wrap; weight: 600
                text: cardModel.hasCandidates ? "Anything we missed?" : "Tell us what you'd like us to know" }
            Item {
                width: parent.width
                height: Math.max(freeText.height, mic.height)
                VoiceDictationWaveform {
                    visible: voice.state === "recording"
                    anchors.left: parent.left
                    anchors.right: mic.left
                    anchors.rightMargin: 8
                    anchors.bottom: parent.bottom
                    height: 40
                    levels: voice.levels
                    color: AppTheme.accent
                }
                ElegantTextField {
                    id: freeText
                    objectName: "research-free-text"
                    visible: voice.state !== "recording"
                    anchors.left: parent.left
                    anchors.right: mic.left
                    anchors.rightMargin: 8
                    anchors.bottom: parent.bottom
                    minLines: 3
                    maxLines: 6
                    readOnly: cardModel.saving
                    hint: cardModel.hasCandidates ? "Add anything else worth knowing, or tap the mic to dictate."
                                                  : "Tell us in your own words, or tap the mic to dictate."
                }
                MicAffordance {
                    id: mic
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    dictationState: voice.state
                    onClicked: voice.toggle()
                }
            }
            AppText {
                objectName: "researchCommitError"
                visible: cardModel.commitError.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: cardModel.commitError
                textStyle: "bodySmall"
                color: AppTheme.errorText
            }
        }
        actions: PrimaryButton {
            objectName: "researchContinue"
            visible: !cardModel.loading && cardModel.loadError.length === 0 && cardModel.hasResult
            text: cardModel.saving ? "Saving\u2026" : "Continue"
            enabled: !cardModel.saving
            onClicked: cardModel.submit(freeText.text)
        }
    }
}
