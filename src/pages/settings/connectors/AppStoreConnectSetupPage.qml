import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// "Connect App Store Connect": the prerequisites, making the API key, the issuer ID, key ID and
// .p8 key, the check through the service, and the apps to track. Closes with true once the picked
// apps are provisioned.
ConnectorWizardFrame {
    id: page
    objectName: "appStoreConnectSetupPage"
    property var route: ({})
    property var keyPicker: defaultPicker
    title: "Connect App Store Connect"
    viewModel: wizard

    AppStoreConnectSetupViewModel {
        id: wizard
        onFinished: result => { if (AppScope.router) AppScope.router.popWithResult(result) }
    }
    KeyFilePicker { id: defaultPicker }

    readonly property bool onForm: step === 2
    statusStep: step === 3
    backEnabled: !wizard.busy
    primaryText: step === 2 ? "Validate" : step === 4 ? wizard.connectLabel : "Continue"
    primaryEnabled: step === 2 ? wizard.canAdvance : step === 4 ? wizard.pickedCount > 0 && !wizard.busy : true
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
                lead: "Two things have to be in place on your Apple Developer account before I can pull your reviews."
                WizardPrereqRow {
                    icon: "assets/icons/ui_seal_check.svg"
                    title: "Active Apple Developer Program membership"
                    detail: "The membership has to be in good standing for App Store Connect to issue API keys."
                }
                WizardPrereqRow {
                    icon: "assets/icons/ui_person.svg"
                    title: "Account Holder or Admin role"
                    detail: "Only the Account Holder or an Admin can create API keys. If that's not you, ask your account holder to walk through these steps."
                }
                WizardNoteCard {
                    text: "We'll need the Issuer ID, Key ID, and the .p8 private key file. The .p8 file is only downloadable once — keep it somewhere safe."
                }
            }
        },
        Component {
            WizardStepList {
                heading: "Generate the API key"
                lead: "Walk through these in App Store Connect. Keep this screen open — you'll come back to enter the IDs."
                WizardNumberedStep { number: 1; title: "Sign in to App Store Connect"; detail: "https://appstoreconnect.apple.com" }
                WizardNumberedStep { number: 2; title: "Open Users and Access"; detail: "From the top nav. Pick the Integrations tab → API Keys." }
                WizardNumberedStep {
                    number: 3
                    title: "Generate an API key"
                    detail: "Click the + button. Give it a name (e.g. \"" + wizard.brandName + " reviews\"). Set Access to Admin so we can read review responses."
                }
                WizardNumberedStep {
                    number: 4
                    title: "Download the .p8 file"
                    detail: "Right after creation — this is your one chance to download it. Lose it and you have to generate a new key."
                }
                WizardNumberedStep {
                    number: 5
                    isLast: true
                    title: "Copy the Issuer ID and Key ID"
                    detail: "Issuer ID is at the top of the API Keys page. Key ID is on the row of the key you just created."
                }
            }
        },
        Component {
            WizardStepList {
                heading: "Paste the credentials"
                lead: "I'll encrypt and store these. They never leave your tenant."
                WizardFieldLabel { text: "Issuer ID" }
                ElegantTextField {
                    Accessible.name: "Issuer ID"
                    width: parent.width
                    onSubmitted: page.pressPrimary()
                    objectName: "issuerIdField"
                    hint: "69a6de7f-03b4-47e3-e053-5b8c7c11a4d1"
                    text: wizard.issuerId
                    onEdited: (text) => wizard.issuerId = text
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                }
                WizardFieldLabel { text: "Key ID" }
                ElegantTextField {
                    Accessible.name: "Key ID"
                    width: parent.width
                    onSubmitted: page.pressPrimary()
                    objectName: "keyIdField"
                    hint: "2X9R4HXF34"
                    text: wizard.keyId
                    onEdited: (text) => wizard.keyId = text
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                }
                WizardFieldLabel { text: ".p8 private key" }
                AppText {
                    width: parent.width
                    text: "Pick the .p8 file you downloaded from App Store Connect — I'll read it locally on your device. Or paste the contents if you've already opened it."
                    textStyle: "bodySmall"
                    wrapMode: Text.WordWrap
                    color: AppTheme.txtSecondary
                }
                WizardKeyLoader { viewModel: wizard; picker: page.keyPicker }
            }
        },
        Component {
            WizardValidatingStep {
                viewModel: wizard
                status: "Checking with App Store Connect…"
                detail: "Signing a test request and pulling your app list."
                onValidateAgain: wizard.submit()
                onBackToCredentials: wizard.go(2)
            }
        },
        Component {
            Item {
                WizardStepList {
                    anchors.fill: parent
                    visible: wizard.apps.count > 0
                    heading: "Pick which apps to track"
                    lead: "I'll fetch reviews daily for each app you check. You can change this later from the connector's gear icon."
                    Repeater {
                        model: wizard.apps
                        ElegantCard {
                            id: appCard
                            required property int index
                            required property string name
                            required property string bundleId
                            required property bool picked
                            objectName: "appCard"
                            width: parent ? parent.width : 400
                            tappable: true
                            activeFocusOnTab: true
                            Accessible.role: Accessible.CheckBox
                            Accessible.name: name
                            Accessible.checked: picked
                            Keys.onSpacePressed: wizard.togglePick(index)
                            onTapped: wizard.togglePick(index)
                            // Drawn over the card, not in the card's column of content, which would lay
                            // the ring out as a row of its own and squash the card when it shows.
                            FocusRing { parent: appCard; control: appCard; ringRadius: 6 }
                            Item {
                                width: appCard.width - 2 * appCard.padding
                                implicitHeight: Math.max(24, appTexts.implicitHeight)
                                SvgIcon {
                                    objectName: "pickIcon"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 22
                                    height: 22
                                    source: appCard.picked ? "assets/icons/ui_check.svg" : "assets/icons/ui_seal_check.svg"
                                    color: appCard.picked ? "#D97548" : AppTheme.txtSecondary
                                }
                                Column {
                                    id: appTexts
                                    x: 36
                                    width: parent.width - 36
                                    AppText { width: parent.width; text: appCard.name; weight: 700; color: AppTheme.txtPrimary }
                                    AppText {
                                        width: parent.width
                                        visible: appCard.bundleId.length > 0
                                        text: appCard.bundleId
                                        textStyle: "bodySmall"
                                        color: AppTheme.txtSecondary
                                    }
                                }
                            }
                        }
                    }
                    WizardInlineError { objectName: "provisionError"; text: wizard.errorMessage }
                }
                Column {
                    anchors.centerIn: parent
                    width: Math.min(480, parent.width - 48)
                    spacing: 10
                    visible: wizard.apps.count === 0
                    SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 40; source: "assets/icons/ui_search.svg"; color: AppTheme.txtSecondary }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "No apps found on this account"; weight: 700; wrapMode: Text.WordWrap; color: AppTheme.txtPrimary }
                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "Make sure the API key has Access set to Admin (or higher) and that there's at least one published app."
                        textStyle: "bodySmall"
                        wrapMode: Text.WordWrap
                        color: AppTheme.txtSecondary
                    }
                }
            }
        }
    ]
}
