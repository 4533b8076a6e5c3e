import QtQuick
import App.Views.Settings

// "Connect Bolna" with a pasted Bolna credential.
ApiKeySetupWizard {
    objectName: "bolnaSetupPage"
    member: "bolna"
}
