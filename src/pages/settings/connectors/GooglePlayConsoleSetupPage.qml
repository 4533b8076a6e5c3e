import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// "Connect Google Play Console": the prerequisites, making the service account and its JSON key,
// the key and the app's package name, the check through the service, and the confirmation.
// Closes with true once the app is provisioned.
ConnectorWizardFrame {
    id: page
    objectName: "googlePlayConsoleSetupPage"
    property var route: ({})
    property var keyPicker: defaultPicker
    title: "Connect Google Play Console"
    viewModel: wizard

    GooglePlayConsoleSetupViewModel {
        id: wizard
        onFinished: result => { if (AppScope.router) AppScope.router.popWithResult(result) }
    }
    KeyFilePicker { id: defaultPicker }

    statusStep: step === 3
    backEnabled: !wizard.busy
    primaryText: step === 2 ? "Validate" : step === 4 ? wizard.connectLabel : "Continue"
    primaryEnabled: step === 2 ? wizard.canAdvance : step === 4 ? wizard.canConnect : true
    onPrimaryClicked: {
        if (step === 2)
            wizard.validate()
        else if (step === 4)
            wizard.provision()
        else
            wizard.next()
    }

    steps: [
        Component {
            WizardStepList {
                heading: "Before we start"
                lead: "Two things have to be in place under your Google account before I can pull your Play reviews."
                WizardPrereqRow {
                    icon: "assets/icons/play.svg"
                    title: "Google Play Console developer account"
                    detail: "The account that owns the app you want to pull reviews for. You'll need owner or admin permission to invite a Service Account."
                }
                WizardPrereqRow {
                    icon: "assets/icons/ui_briefcase.svg"
                    title: "Google Cloud project"
                    detail: "Most Play developers already have one — if not, you'll create one in the next step. We use it to issue the Service Account that fetches reviews."
                }
                WizardNoteCard {
                    text: "We'll need the Service Account JSON key file and the package name of your app (e.g. com.example.myapp). The JSON file is only downloadable when you create the key — keep it somewhere safe."
                }
            }
        },
        Component {
            WizardStepList {
                heading: "Create the Service Account"
                lead: "Walk through these in Google Cloud + Play Console. Keep this screen open — you'll come back to upload the JSON."
                WizardNumberedStep {
                    number: 1
                    title: "Open Google Cloud Console"
                    detail: "https://console.cloud.google.com — sign in with the same account that owns your Play Console."
                }
                WizardNumberedStep {
                    number: 2
                    title: "Pick or create a project"
                    detail: "Use any existing project, or click \"New Project\" if you don't have one. Note the project name — you'll need to enable an API on it next."
                }
                WizardNumberedStep {
                    number: 3
                    title: "Enable the Google Play Developer API"
                    detail: "In the project, open APIs & Services → Library → search \"Google Play Android Developer API\" → click Enable."
                }
                WizardNumberedStep {
                    number: 4
                    title: "Create a Service Account"
                    detail: "IAM & Admin → Service Accounts → Create. Name it something like \"" + wizard.brandName + " reviews\". Don't need to grant project roles — Play Console handles permissions separately."
                }
                WizardNumberedStep {
                    number: 5
                    title: "Generate a JSON key"
                    detail: "On the new Service Account → Keys tab → Add Key → Create new key → JSON. Download the file. Treat it like a password — anyone with it can act as the Service Account."
                }
                WizardNumberedStep {
                    number: 6
                    isLast: true
                    title: "Grant access in Play Console"
                    detail: "Open Play Console → Users and permissions → Invite new users. Paste the Service Account email (ends in iam.gserviceaccount.com). Grant at least 'View app information and download bulk reports' for the app(s) you want reviews on."
                }
            }
        },
        Component {
            WizardStepList {
                heading: "Upload the credentials"
                lead: "I'll encrypt and store these. The file stays on your device — only the contents travel over HTTPS to our backend."
                WizardFieldLabel { text: "Service Account JSON key" }
                AppText {
                    width: parent.width
                    text: "Pick the JSON file you downloaded from Google Cloud, or paste its contents."
                    textStyle: "bodySmall"
                    wrapMode: Text.WordWrap
                    color: AppTheme.txtSecondary
                }
                WizardKeyLoader { viewModel: wizard; picker: page.keyPicker }
                WizardFieldLabel { text: "App package name" }
                AppText {
                    width: parent.width
                    text: "The dotted identifier of your app in Play Console — for example com.example.myapp."
                    textStyle: "bodySmall"
                    wrapMode: Text.WordWrap
                    color: AppTheme.txtSecondary
                }
                ElegantTextField {
                    Accessible.name: "App package name"
                    width: parent.width
                    onSubmitted: page.pressPrimary()
                    objectName: "packageNameField"
                    hint: "com.example.myapp"
                    text: wizard.packageName
                    onEdited: (text) => wizard.packageName = text
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                }
            }
        },
        Component {
            WizardValidatingStep {
                viewModel: wizard
                status: "Checking with Google Play…"
                detail: "Signing a JWT, exchanging it for an access token, and confirming the Service Account can see this app."
                onValidateAgain: wizard.submit()
                onBackToCredentials: wizard.go(2)
            }
        },
        Component {
            WizardStepList {
                heading: "Confirm and connect"
                lead: "Here's what I'll start watching. You can connect more Play apps later from the gear icon on this connector."
                ElegantCard {
                    id: appCard
                    objectName: "confirmCard"
                    width: parent.width
                    Item {
                        width: appCard.width - 2 * appCard.padding
                        implicitHeight: Math.max(28, appTexts.implicitHeight)
                        SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 24; height: 24; source: "assets/icons/play.svg"; color: AppTheme.accent }
                        Column {
                            id: appTexts
                            x: 38
                            width: parent.width - 38 - 32
                            AppText { objectName: "confirmName"; width: parent.width; text: wizard.shownName; weight: 700; color: AppTheme.txtPrimary }
                            AppText {
                                objectName: "confirmPackage"
                                width: parent.width
                                visible: wizard.appName.length > 0
                                text: wizard.packageName.trim()
                                textStyle: "bodySmall"
                                color: AppTheme.txtSecondary
                            }
                        }
                        SvgIcon {
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: 20
                            height: 20
                            source: "assets/icons/ui_check.svg"
                            color: wizard.confirmed ? "#D97548" : AppTheme.txtSecondary
                        }
                    }
                }
                ElegantCheckBox {
                    id: confirmBox
                    objectName: "confirmBox"
                    width: parent.width
                    text: "Yes, start fetching reviews daily for this app"
                    checked: wizard.confirmed
                    onToggled: wizard.confirmed = checked
                    labelSize: 15
                }
                WizardInlineError { objectName: "provisionError"; text: wizard.errorMessage }
            }
        }
    ]
}
