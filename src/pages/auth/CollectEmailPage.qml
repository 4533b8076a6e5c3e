import QtQuick
import App.Core
import App.Views
import App.Theme

// "/collect-email?state=…": completes a browser sign-in for a temporary account.
Item {
    id: page
    property var route: ({})
    CollectEmailViewModel {
        id: vm
        objectName: "collectEmailViewModel"
        stateKey: page.route && page.route.inputs ? (page.route.inputs.stateKey || "") : ""
    }

    AuthLayout {
        anchors.fill: parent
        title: vm.codeSent ? "Verify Your Email" : "Complete Your Sign-In"
        subtitle: vm.codeSent ? "Enter the verification code sent to " + vm.email.trim()
                              : "Please provide your email address to complete the sign-in process."
        footer: Component {
            TextLink {
                text: "Back to Login"
                active: !vm.busy
                horizontalAlignment: Text.AlignHCenter
                width: parent ? parent.width : 100
                color: Qt.rgba(ShellTheme.accent.r, ShellTheme.accent.g, ShellTheme.accent.b, 0.85)
                font.pixelSize: 15
                onClicked: AppScope.router.go("/login")
            }
        }

        Column {
            visible: !vm.codeSent
            width: parent.width
            spacing: 6
            AuthTextField {
                objectName: "collectEmailField"
                label: "Email Address"
                hint: "Enter your email address"
                enabled: !vm.busy
                inError: vm.emailError !== ""
                text: vm.email
                onTextChanged: vm.email = text
                onAccepted: vm.sendOTP()
            }
            Text { textFormat: Text.PlainText; visible: vm.emailError !== ""; text: vm.emailError; color: ShellTheme.error; font.pixelSize: 12; x: 12 }
        }
        AuthTextField {
            visible: vm.codeSent
            objectName: "codeField"
            label: "Verification Code"
            hint: "000000"
            glyph: "lock"
            maximumLength: 6
            horizontalAlignment: TextInput.AlignHCenter
            font.pixelSize: 20
            font.weight: Font.DemiBold
            font.letterSpacing: 8
            inputMethodHints: Qt.ImhDigitsOnly
            enabled: !vm.busy
            text: vm.code
            onTextChanged: vm.code = text
            onAccepted: vm.verifyOTP()
        }
        ErrorBanner { text: vm.errorMessage }
        AuthButton {
            filled: true
            fontSize: 16
            objectName: vm.codeSent ? "verifyButton" : "sendCodeButton"
            text: vm.codeSent ? "Verify Code" : "Send Verification Code"
            busy: vm.busy
            onClicked: vm.codeSent ? vm.verifyOTP() : vm.sendOTP()
        }
        TextLink {
            visible: vm.codeSent
            active: !vm.busy
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Change Email or Resend Code"
            color: Qt.rgba(ShellTheme.accent.r, ShellTheme.accent.g, ShellTheme.accent.b, 0.85)
            onClicked: vm.changeEmail()
        }
    }
}
