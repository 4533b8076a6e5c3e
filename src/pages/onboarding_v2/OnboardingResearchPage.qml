import QtQuick
import App.Core
import App.Theme
import App.Views.Settings

// "/onboarding/research": what the research found about the owner, section by section, to put
// right line by line and commit; the owner's identity confirmed first when the service has a
// guess; the places to track; a banner when the record is thin; remarks one toast at a time.
OnboardingChromeShell {
    id: page
    objectName: "onboardingResearchPage"
    property var route: ({})
    property alias viewModel: research
    readonly property var onboardingState: AppScope.verticalOnboarding
    // The persona is known once the device's onboarding state is read.
    readonly property bool personaKnown: !onboardingState || onboardingState.hydrated
    property bool started: false
    showBack: true
    backAction: () => research.back()
    showSkip: true
    skipAction: Component { OnboardingSkipAction {} }
    header: Component {
        Column {
            width: page.width
            ResearchProgressStrip {
                width: parent.width
                completed: research.progressCompleted
                total: research.progressTotal
            }
            IngestionProgressStrip { width: parent.width }
        }
    }

    OnboardingResearchViewModel {
        id: research
        roleId: page.onboardingState ? page.onboardingState.roleId : ""
    }
    VoiceDictationController { id: voice }

    function startOnce() {
        if (started || !personaKnown)
            return
        started = true
        research.start()
    }
    onPersonaKnownChanged: startOnce()
    Component.onCompleted: startOnce()

    // While a remark is up (fading included), the body starts 16 px below it, so that at the top
    // of the page it covers neither the heading nor anything else.
    readonly property real bodyTop: toast.hasHook ? Math.max(20, toast.y + toast.height + 16) : 20
    // Scrolled down, the words in sight stay where they are as the room opens or closes.
    property real lastBodyTop: 20
    onBodyTopChanged: {
        const delta = bodyTop - lastBodyTop
        lastBodyTop = bodyTop
        if (scroller.contentY > 0)
            scroller.contentY = Math.max(0, scroller.contentY + delta)
    }

    Flickable {
        id: scroller
        objectName: "researchScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.y + body.height + 20
        clip: true
        FocusFollower { flickable: scroller }
        Item {
            id: body
            objectName: "researchBody"
            x: Math.max(24, (scroller.width - width) / 2)
            y: page.bodyTop
            width: Math.min(1008, scroller.width - 48)
            height: Math.max(content.implicitHeight, scroller.height - y - 20)

            Column {
                id: content
                width: parent.width
                spacing: 20

                // Loading: the skeleton and the persona's lines.
                Column {
                    objectName: "researchLoading"
                    visible: research.view === "loading"
                    width: parent.width
                    spacing: 20
                    OnboardingSkeleton { width: parent.width; height: 360; interactive: false }
                    OnboardingFlavorStrip {
                        objectName: "researchFlavorStrip"
                        visible: research.flavorLines.length > 0
                        width: parent.width
                        lines: research.flavorLines
                        intervalMs: 4000
                    }
                }

                // The start-up failed and there is nothing to show.
                Column {
                    objectName: "researchInitError"
                    visible: research.view === "error"
                    width: parent.width
                    spacing: 12
                    topPadding: 40
                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "We couldn't load your research yet."
                        textStyle: "headlineSmall"
                        color: AppTheme.txtPrimary
                    }
                    AppText {
                        objectName: "researchInitErrorText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: research.loadErrorText
                        textStyle: "bodySmall"
                        color: AppTheme.txtTertiary
                    }
                    PrimaryButton {
                        objectName: "researchInitRetry"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Retry"
                        onClicked: research.start()
                    }
                }

                Loader {
                    objectName: "researchIdentityLoader"
                    active: research.view === "identity"
                    visible: active
                    width: Math.min(parent.width, 560)
                    anchors.horizontalCenter: parent.horizontalCenter
                    sourceComponent: ResearchIdentityCard {
                        rows: research.hintRows
                        context: research.identityContext
                        onContextEdited: (text) => research.identityContext = text
                        submitting: research.identitySubmitting
                        onConfirmed: research.confirmIdentity()
                        onSubmitted: (context) => research.submitIdentityContext(context)
                    }
                }

                Loader {
                    active: research.view === "choice"
                    visible: active
                    width: Math.min(parent.width, 640)
                    anchors.horizontalCenter: parent.horizontalCenter
                    sourceComponent: ResearchChoiceCard {
                        onAutomatic: research.chooseAutomatic()
                        onSelfAnswer: research.chooseSelfAnswer()
                    }
                }

                // The research.
                Column {
                    objectName: "researchView"
                    visible: research.view === "research"
                    width: parent.width
                    spacing: 16

                    Column {
                        width: parent.width
                        spacing: 6
                        AppText {
                            objectName: "researchHeading"
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: "Here's what we found about you"
                            textStyle: "headlineMedium"
                            color: AppTheme.txtPrimary
                        }
                        AppText {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: "We read up on you so you don't have to type it out. Skim it, remove anything wrong, and add what we missed. That is what the engine will work from."
                            textStyle: "bodyMedium"
                            color: AppTheme.txtSecondary
                        }
                    }
                    AppText {
                        objectName: "researchSummary"
                        visible: text.length > 0
                        width: parent.width
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        italic: true
                        text: research.summary
                        textStyle: "bodyMedium"
                        color: AppTheme.txtSecondary
                    }
                    Loader {
                        objectName: "operatesLoader"
                        active: research.view === "research" && research.showOperates
                        visible: active
                        width: parent.width
                        sourceComponent: OperatesCandidatesCard {
                            candidates: research.operatesCandidates
                            onCommitted: research.operatesHandled()
                            onDismissed: research.operatesHandled()
                        }
                    }
                    ResearchThinFallbackCard {
                        visible: research.showThinBanner
                        width: parent.width
                        onAnswer: research.answerThinRecord()
                        onDismiss: research.dismissThinRecord()
                    }
                    Repeater {
                        model: research.sections
                        delegate: ResearchSectionCard {
                            required property var modelData
                            section: modelData
                            width: content.width
                            onRetry: research.retrySection(modelData.substepId)
                            onConfirm: research.confirmSection(modelData.substepId)
                            onExpand: research.expandSection(modelData.substepId)
                        }
                    }

                    // Anything else, typed or dictated.
                    Column {
                        width: parent.width
                        spacing: 8
                        AppText {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: "Anything we missed across all of the above?"
                            textStyle: "titleSmall"
                            color: AppTheme.txtPrimary
                        }
                        // The field is the box; the microphone sits at its right, at the bottom.
                        Item {
                            width: parent.width
                            height: Math.max(freeField.height, mic.height)
                            ElegantTextField {
                                id: freeField
                                objectName: "research-page-free-text"
                                anchors.bottom: parent.bottom
                                width: parent.width - mic.width - 8
                                minLines: 3
                                maxLines: 6
                                hint: "Drop anything that didn't fit a section, or tap the mic to dictate."
                                text: research.freeText
                                onTextChanged: if (text !== research.freeText) research.freeText = text
                                // While recording, the words land in the field and show when it ends.
                                opacity: voice.state === "recording" ? 0 : 1
                                Component.onCompleted: voice.field = editorItem
                            }
                            MicAffordance {
                                id: mic
                                objectName: "researchMic"
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                anchors.bottomMargin: 4
                                dictationState: voice.state
                                onClicked: voice.toggle()
                            }
                        }
                    }

                    AppText {
                        objectName: "researchCommitError"
                        visible: text.length > 0
                        width: parent.width
                        horizontalAlignment: Text.AlignRight
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: research.commitErrorText
                        textStyle: "bodySmall"
                        color: AppTheme.errorText
                        // The message pushes Continue down: both are brought into sight once the
                        // column has taken it into its layout, later in the turn.
                        Connections {
                            target: research
                            function onCommitErrorTextChanged() {
                                if (research.commitErrorText.length > 0)
                                    Qt.callLater(() => FocusInSight.reveal(continueRow)) // qmllint disable type
                            }
                        }
                    }
                    Item {
                        id: continueRow
                        width: parent.width
                        height: continueButton.height
                        PrimaryButton {
                            id: continueButton
                            objectName: "researchContinue"
                            anchors.right: parent.right
                            buttonHeight: 44
                            text: research.continueLabel
                            enabled: !research.committing
                            onClicked: research.onContinue()
                        }
                    }
                }
            }
        }
    }

    // The toast floats over the body, 16 px below its top, and takes no input.
    ResearchPamperingToast {
        id: toast
        objectName: "researchToast"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 16
        maxWidth: page.width - 48
        enabled: false
        hasHook: research.hasToast
        shown: research.toastVisible
        text: research.toastText
        source: research.toastSource
    }
}
