import QtQuick
import App.Core
import App.Theme
import App.Views.Settings

// "api-key-paste": a key for an outside service, masked until revealed; it leaves only in the
// step's answer.
SubstepCardFrame {
    id: card
    objectName: "apiKeyPasteCard"
    required property var descriptor
    signal commit(var result)
    // The key pasted and not yet saved, or nothing: the walker asks before Back throws it away.
    readonly property var unsent: cardModel.unsent(keyField.text)
    ApiKeyPasteCardModel { id: cardModel; descriptor: card.descriptor; onCommitted: (result) => card.commit(result) }
    heading: cardModel.heading
    rationale: cardModel.rationale
    configError: cardModel.configError

    Item {
        width: parent.width
        height: keyField.height
        ElegantSecretField {
            id: keyField
            objectName: "api-key-field"
            width: parent.width
            hint: cardModel.placeholder
            Accessible.name: "API key"
            revealed: cardModel.revealed
            monospace: true
            endInset: buttons.width + 4
            // A key offered back after a failed save is in the field again; typing replaces it.
            Component.onCompleted: text = cardModel.offeredKey
            onSubmitted: (text) => cardModel.submit(text)
        }
        Row {
            id: buttons
            anchors.right: parent.right
            y: (keyField.height - height) / 2
            anchors.rightMargin: 4
            ShellIconButton {
                objectName: "api-key-reveal-toggle"
                svgAsset: cardModel.revealed ? "assets/icons/ui_eye_off.svg" : "assets/icons/ui_eye.svg"
                tip: cardModel.revealed ? "Hide" : "Reveal"
                onClicked: cardModel.toggleReveal()
            }
            ShellIconButton {
                objectName: "api-key-paste"
                svgAsset: "assets/icons/ui_copy.svg"
                tip: "Paste from clipboard"
                onClicked: {
                    const key = cardModel.clipboardKey()
                    if (key.length > 0) {
                        keyField.text = key
                        keyField.editorItem.cursorPosition = key.length
                    }
                }
            }
        }
    }
    actions: PrimaryButton {
        objectName: "apiKeySave"
        text: "Save"
        enabled: cardModel.canSave(keyField.text) && !cardModel.handedBack
        onClicked: cardModel.submit(keyField.text)
    }
}
