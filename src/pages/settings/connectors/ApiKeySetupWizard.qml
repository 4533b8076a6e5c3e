import QtQuick
import App.Core
import App.Theme
import App.Views.Settings

// The three steps of an API-key connector: where to make the key in the vendor's console, the key
// (and Azure OpenAI's endpoint), done. `member` names the connector; its texts come with it.
ConnectorWizardFrame {
    id: page
    property var route: ({})
    property alias member: wizard.member
    title: wizard.title
    viewModel: wizard

    ApiKeySetupViewModel {
        id: wizard
        onFinished: result => { if (AppScope.router) AppScope.router.popWithResult(result) }
    }

    statusStep: step === 2
    backEnabled: !wizard.busy
    primaryText: step === 1 ? wizard.primaryLabel : "Continue"
    primaryEnabled: step === 1 ? wizard.canSubmit : true
    onPrimaryClicked: step === 1 ? wizard.submit() : wizard.next()

    steps: [
        Component {
            WizardStepList {
                heading: wizard.instructionsHeading
                lead: wizard.instructionsIntro
                Repeater {
                    model: wizard.instructions
                    WizardNumberedStep {
                        required property int index
                        required property var modelData
                        number: index + 1
                        title: modelData.title
                        detail: modelData.detail
                        isLast: index === wizard.instructions.length - 1
                    }
                }
                WizardNoteCard { icon: "assets/icons/password.svg"; text: wizard.storageNote }
            }
        },
        Component {
            WizardStepList {
                heading: wizard.formHeading
                lead: wizard.formExplanation
                WizardFieldLabel { text: "API Key" }
                ElegantSecretField {
                    Accessible.name: "API Key"
                    width: parent.width
                    onSubmitted: page.pressPrimary()
                    objectName: "apiKeyField"
                    hint: wizard.keyHint
                    onEdited: (text) => wizard.setApiKey(text)
                }
                WizardFieldLabel { visible: wizard.needsEndpoint; text: "Resource Endpoint" }
                ElegantTextField {
                    Accessible.name: "Resource Endpoint"
                    width: parent.width
                    onSubmitted: page.pressPrimary()
                    objectName: "endpointField"
                    visible: wizard.needsEndpoint
                    hint: wizard.endpointHint
                    text: wizard.endpoint
                    onEdited: (text) => wizard.endpoint = text
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                }
                WizardBusyBlock { visible: wizard.busy; status: "Saving…" }
                WizardErrorBox { text: wizard.errorMessage }
            }
        },
        Component {
            WizardDoneStep {
                heading: wizard.doneHeading
                sentence: wizard.doneSentence
                onBackToSettings: wizard.finish()
            }
        }
    ]
}
