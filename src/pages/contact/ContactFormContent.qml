import QtQuick
import App.Core
import App.Theme
import App.Views.Common
import App.Views.Contact

// The contact form of both contact pages: e-mail, name, phone and message (each held to what the
// service takes, the message showing its count), the error box, and the two ways to send
// (WhatsApp, or a lead to the service).
Column {
    id: form
    objectName: "contactForm"
    readonly property alias viewModel: vm
    // The service accepted the lead; the page leaves.
    signal submitted()
    readonly property bool sideBySide: width >= 340
    width: parent ? parent.width : 392
    spacing: 16

    ContactFormViewModel {
        id: vm
        objectName: "contactFormViewModel"
        onSubmitted: form.submitted()
    }

    ElegantTextField {
        objectName: "contactEmailField"
        width: parent.width
        label: "Email"
        helpText: "We'll reach out here"
        text: vm.email
        onTextChanged: vm.email = text
    }
    ElegantTextField {
        objectName: "contactNameField"
        width: parent.width
        maxLength: vm.nameLimit
        showsCount: false
        label: "Name (optional)"
        text: vm.name
        onTextChanged: vm.name = text
    }
    ElegantTextField {
        objectName: "contactPhoneField"
        width: parent.width
        maxLength: vm.phoneLimit
        showsCount: false
        label: "Phone (optional)"
        text: vm.phone
        onTextChanged: vm.phone = text
    }
    ElegantTextField {
        objectName: "contactMessageField"
        width: parent.width
        maxLength: vm.messageLimit
        label: "What's on your mind? (optional)"
        minLines: 4
        maxLines: 6
        text: vm.message
        onTextChanged: vm.message = text
    }

    ErrorBanner { text: vm.errorMessage }

    Item {
        width: parent.width
        height: caption.implicitHeight
        Rectangle { width: (parent.width - caption.width - 24) / 2; height: 1; color: AppTheme.bdrLight; anchors.verticalCenter: parent.verticalCenter }
        AppText {
            id: caption
            anchors.centerIn: parent
            text: "SEND VIA"
            textStyle: "labelSmall"
            weight: 500
            letterSpacing: 0.5
            color: AppTheme.txtTertiary
        }
        Rectangle { x: parent.width - width; width: (parent.width - caption.width - 24) / 2; height: 1; color: AppTheme.bdrLight; anchors.verticalCenter: parent.verticalCenter }
    }

    Grid {
        id: buttons
        width: parent.width
        columns: form.sideBySide ? 2 : 1
        columnSpacing: 12
        rowSpacing: 12
        readonly property real cellWidth: form.sideBySide ? (width - columnSpacing) / 2 : width

        CleanButton {
            objectName: "whatsAppButton"
            width: buttons.cellWidth
            height: 48
            variant: "outline"
            iconSource: "assets/icons/whatsapp.svg"
            text: "WhatsApp"
            enabled: vm.canSend
            onClicked: vm.sendViaWhatsApp()
        }
        PrimaryButton {
            objectName: "contactSubmitButton"
            width: buttons.cellWidth
            buttonHeight: 48
            iconSource: vm.busy ? "" : "assets/icons/ui_send.svg"
            text: vm.busy ? "" : "Submit"
            enabled: vm.canSend
            Accessible.name: vm.busy ? "Submitting" : "Submit"
            onClicked: vm.submit()
            SpinnerIndicator {
                objectName: "submittingSpinner"
                visible: vm.busy
                anchors.centerIn: parent
                width: 18
                height: 18
                strokeWidth: 2
                color: "white"
                Accessible.name: "Submitting"
            }
        }
    }
}
