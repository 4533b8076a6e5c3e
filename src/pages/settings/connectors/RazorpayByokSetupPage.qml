import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// "Connect Razorpay": making the key pair in the Razorpay dashboard, the key ID and secret
// (checked against Razorpay before they are kept), done. "Back to settings" closes with true; the
// accounts page then opens the connection's first-time settings.
ConnectorWizardFrame {
    id: page
    objectName: "razorpayByokSetupPage"
    property var route: ({})
    title: "Connect Razorpay"
    viewModel: wizard

    RazorpayByokSetupViewModel {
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
                heading: "Generate an API key"
                lead: "Walk through these in your Razorpay dashboard. Keep this screen open — you'll come back to paste the keys."
                WizardNumberedStep { number: 1; title: "Sign in to your Razorpay dashboard"; detail: "https://dashboard.razorpay.com" }
                WizardNumberedStep { number: 2; title: "Open Account & Settings → API Keys"; detail: "Left nav. The page lists any keys you've already generated." }
                WizardNumberedStep {
                    number: 3
                    title: "Generate a new key"
                    detail: "Click Generate Key (Live mode if you want real-money data; Test mode is fine for trial). Razorpay shows the Key ID + Key Secret once — copy both before closing the dialog."
                }
                WizardNumberedStep {
                    number: 4
                    isLast: true
                    title: "Come back here and paste them"
                    detail: "Key ID looks like rzp_live_XXXX or rzp_test_XXXX. Key Secret is the longer string next to it."
                }
                WizardNoteCard {
                    icon: "assets/icons/password.svg"
                    text: "I store the key pair encrypted in your tenant. Revoke them anytime from your Razorpay dashboard — " + wizard.brandName + " will surface the failure on next call."
                }
            }
        },
        Component {
            WizardStepList {
                heading: "Paste the keys"
                lead: "I'll test them against Razorpay before saving."
                WizardFieldLabel { text: "Key ID" }
                ElegantTextField {
                    Accessible.name: "Key ID"
                    width: parent.width
                    onSubmitted: page.pressPrimary()
                    objectName: "keyIdField"
                    hint: "rzp_live_XXXXXXXXXXXX"
                    text: wizard.keyId
                    onEdited: (text) => wizard.keyId = text
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                }
                WizardFieldLabel { text: "Key Secret" }
                ElegantSecretField {
                    Accessible.name: "Key Secret"
                    width: parent.width
                    onSubmitted: page.pressPrimary()
                    objectName: "keySecretField"
                    hint: "your razorpay key secret"
                    onEdited: (text) => wizard.setKeySecret(text)
                }
                WizardBusyBlock { visible: wizard.busy; status: "Checking with Razorpay…" }
                WizardErrorBox { text: wizard.errorMessage }
            }
        },
        Component {
            WizardDoneStep {
                heading: "Razorpay connected"
                sentence: "I'll start sweeping payments on cadence. Key ID: " + wizard.savedKeyId
                onBackToSettings: wizard.finish()
            }
        }
    ]
}
