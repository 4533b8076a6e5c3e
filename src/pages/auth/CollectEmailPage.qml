import QtQuick
import App.Core
import App.Views.Auth
import App.Views.Common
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
                color: AppTheme.withAlpha(AppTheme.accent, 0.85)
                size: 15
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
            AppText {
                objectName: "collectEmailError"
                visible: vm.emailError !== ""
                x: 12
                width: parent.width - 12
                text: vm.emailError
                textStyle: "labelSmall"
                wrapMode: Text.Wrap
                color: AppTheme.errorText
            }
        }
        AuthCodeField {
            visible: vm.codeSent
            objectName: "codeField"
            // The code step opens with the code field ready for typing, its hint showing.
            onVisibleChanged: if (visible) forceActiveFocus()
            enabled: !vm.busy
            text: vm.code
            onTextChanged: vm.code = text
            onAccepted: vm.verifyOTP()
        }
        ErrorBanner { text: vm.errorMessage }
        CleanButton {
            objectName: vm.codeSent ? "verifyButton" : "sendCodeButton"
            width: parent.width
            height: 48
            variant: "primary"
            text: vm.codeSent ? "Verify Code" : "Send Verification Code"
            labelSize: 16
            isLoading: vm.busy
            onClicked: vm.codeSent ? vm.verifyOTP() : vm.sendOTP()
        }
        TextLink {
            visible: vm.codeSent
            active: !vm.busy
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Change Email or Resend Code"
            color: AppTheme.withAlpha(AppTheme.accent, 0.85)
            onClicked: vm.changeEmail()
        }
    }
}
