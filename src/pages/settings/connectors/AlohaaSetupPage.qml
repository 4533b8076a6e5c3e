import QtQuick
import App.Views.Settings

// "Connect Alohaa" with a pasted Alohaa credential.
ApiKeySetupWizard {
    objectName: "alohaaSetupPage"
    member: "alohaa"
}
