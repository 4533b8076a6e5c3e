import QtQuick
import App.Views.Settings

// "Connect HeyGen" with a pasted HeyGen credential.
ApiKeySetupWizard {
    objectName: "heygenSetupPage"
    member: "heygen"
}
