import QtQuick
import App.Views.Settings

// "Connect Azure OpenAI" with a pasted Azure OpenAI credential.
ApiKeySetupWizard {
    objectName: "azureOpenAiSetupPage"
    member: "azure_openai"
}
