import QtQuick
import App.Core
import App.Views.Auth
import App.Views.Common
import App.Theme

// The forgot-password view shown in place of the sign-in form: e-mail step, code step, done.
Item {
    id: view
    // `byKeys`: the keyboard left the view, and goes back to what opened it.
    signal back(bool byKeys)
    ForgotPasswordViewModel { id: vm; objectName: "forgotViewModel" }
    // The view opens in place of the form that had the keys: they go on to its first field.
    Component.onCompleted: Qt.callLater(function() { if (forgotEmailField) forgotEmailField.forceActiveFocus() }) // qmllint disable type

    AuthLayout {
        anchors.fill: parent
        title: "Reset Password"
        // The flow mails a one-time code, not a link: each step says what happens next.
        subtitle: vm.done ? "Sign in with your new password"
                : vm.codeSent ? "Enter the code we sent to your email and choose a new password"
                : "Enter your email address and we'll send you a code to reset your password"
        footer: Component {
            TextLink {
                text: "Back to Login"
                horizontalAlignment: Text.AlignHCenter
                width: parent ? parent.width : 100
                color: AppTheme.withAlpha(AppTheme.accent, 0.85)
                size: 15
                onClicked: view.back(activeFocus)
            }
        }

        // e-mail step
        AuthTextField { id: forgotEmailField; visible: !vm.codeSent && !vm.done; objectName: "forgotEmailField"; label: "Email"; onTextChanged: vm.email = text
                        onAccepted: if (sendCodeButton.active) vm.sendCode() }
        ErrorBanner { visible: !vm.codeSent && !vm.done && text !== ""; text: vm.errorMessage }
        CleanButton {
            id: sendCodeButton
            visible: !vm.codeSent && !vm.done
            objectName: "sendOtpButton"
            width: parent.width
            height: 48
            variant: "outline"
            text: "Send OTP"
            labelSize: 15
            enabled: vm.canSendCode
            isLoading: vm.busy
            onClicked: vm.sendCode()
        }

        // code step
        ErrorBanner { visible: vm.codeSent && !vm.done; success: true; text: "OTP sent! Please check your email inbox." }
        // The code step replaces the button that asked for it: the keys go on to the code. Enter
        // in the code or the new password moves on to the next field; Enter in the confirmation
        // sends the change.
        AuthTextField { visible: vm.codeSent && !vm.done; objectName: "otpField"; label: "Enter OTP"; iconSource: "assets/icons/ui_hash.svg"; inputMethodHints: Qt.ImhDigitsOnly; onTextChanged: vm.code = text
                        onVisibleChanged: if (visible) forceActiveFocus()
                        onAccepted: forgotNewPassword.forceActiveFocus() }
        AuthTextField { id: forgotNewPassword; visible: vm.codeSent && !vm.done; objectName: "forgotNewPasswordField"; label: "New Password"; iconSource: "assets/icons/password.svg"; obscured: true; onTextChanged: vm.newPassword = text
                        onAccepted: forgotConfirmPassword.forceActiveFocus() }
        AuthTextField { id: forgotConfirmPassword; visible: vm.codeSent && !vm.done; objectName: "forgotConfirmPasswordField"; label: "Confirm Password"; iconSource: "assets/icons/password.svg"; obscured: true; onTextChanged: vm.confirmPassword = text
                        onAccepted: if (resetButton.active) vm.resetPassword() }
        ErrorBanner { visible: vm.codeSent && !vm.done && text !== ""; text: vm.errorMessage }
        CleanButton {
            id: resetButton
            visible: vm.codeSent && !vm.done
            objectName: "forgotResetButton"
            width: parent.width
            height: 48
            variant: "primary"
            text: "Reset Password"
            labelSize: 15
            enabled: vm.canReset
            isLoading: vm.busy
            onClicked: vm.resetPassword()
        }

        // done
        ErrorBanner { visible: vm.done; success: true; text: "Your password has been successfully reset! You can now log in with your new password." }
    }
}
