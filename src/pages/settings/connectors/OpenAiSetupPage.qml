import QtQuick
import App.Views.Settings

// "Connect OpenAI" with a pasted OpenAI credential.
ApiKeySetupWizard {
    objectName: "openAiSetupPage"
    member: "openai"
}
