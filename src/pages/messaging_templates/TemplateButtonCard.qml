import QtQuick
import App.Theme

// One button of a template being edited: its kind, its label and, for a link or a phone button,
// the address it opens or the number it calls.
ElegantCard {
    id: card
    property var button: ({})
    property var errors: ({})
    property int buttonIndex: 0
    signal fieldEdited(int index, string field, string text)
    signal removeClicked(int index)
    padding: 12
    Item {
        width: parent.width
        height: 28
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: card.button.icon || ""; color: AppTheme.txtSecondary }
            AppText { anchors.verticalCenter: parent.verticalCenter; text: card.button.typeLabel || ""; weight: 700; color: AppTheme.txtPrimary }
        }
        ShellIconButton {
            objectName: "removeButton_" + card.buttonIndex
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            iconSize: 14
            svgAsset: "assets/icons/ui_close.svg"
            tint: AppTheme.txtSecondary
            tip: "Remove button"
            onClicked: card.removeClicked(card.buttonIndex)
        }
    }
    ElegantTextField {
        objectName: "buttonLabel_" + card.buttonIndex
        width: parent.width
        label: "Button label"
        hint: card.button.labelHint || ""
        // WhatsApp takes a button label of up to 25 characters (the service checks the same), so
        // a label that long loaded for editing is not cut.
        maxLength: 25
        text: card.button.label || ""
        errorText: card.errors.label || ""
        onEdited: t => card.fieldEdited(card.buttonIndex, "label", t)
    }
    ElegantTextField {
        objectName: "buttonUrl_" + card.buttonIndex
        visible: card.button.type === "URL"
        width: parent.width
        label: "URL"
        hint: "https://example.com/orders/{{1}}"
        maxLength: 2000
        showsCount: false
        text: card.button.url || ""
        errorText: card.errors.url || ""
        onEdited: t => card.fieldEdited(card.buttonIndex, "url", t)
    }
    ElegantTextField {
        objectName: "buttonExampleUrl_" + card.buttonIndex
        visible: card.button.type === "URL"
        width: parent.width
        label: "Example URL (for WhatsApp review)"
        hint: "https://example.com/orders/12345"
        text: card.button.exampleUrl || ""
        errorText: card.errors.exampleUrl || ""
        onEdited: t => card.fieldEdited(card.buttonIndex, "exampleUrl", t)
    }
    ElegantTextField {
        objectName: "buttonPhone_" + card.buttonIndex
        visible: card.button.type === "PHONE_NUMBER"
        width: parent.width
        label: "Phone number"
        hint: "+91XXXXXXXXXX"
        text: card.button.phone || ""
        errorText: card.errors.phone || ""
        onEdited: t => card.fieldEdited(card.buttonIndex, "phone", t)
    }
}
