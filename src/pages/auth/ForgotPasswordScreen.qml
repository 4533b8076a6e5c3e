import QtQuick
import App.Core
import App.Views
import App.Theme

// The forgot-password view shown in place of the sign-in form: e-mail step, code step, done.
Item {
    id: view
    signal back()
    ForgotPasswordViewModel { id: vm; objectName: "forgotViewModel" }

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
                color: Qt.rgba(ShellTheme.accent.r, ShellTheme.accent.g, ShellTheme.accent.b, 0.85)
                font.pixelSize: 15
                onClicked: view.back()
            }
        }

        // e-mail step
        AuthTextField { visible: !vm.codeSent && !vm.done; objectName: "forgotEmailField"; label: "Email"; onTextChanged: vm.email = text
                        onAccepted: if (sendCodeButton.enabledNow) vm.sendCode() }
        ErrorBanner { visible: !vm.codeSent && !vm.done && text !== ""; text: vm.errorMessage }
        AuthButton {
            id: sendCodeButton
            visible: !vm.codeSent && !vm.done
            objectName: "sendOtpButton"
            text: "Send OTP"
            active: vm.canSendCode
            busy: vm.busy
            onClicked: vm.sendCode()
        }

        // code step
        ErrorBanner { visible: vm.codeSent && !vm.done; success: true; text: "OTP sent! Please check your email inbox." }
        AuthTextField { visible: vm.codeSent && !vm.done; objectName: "otpField"; label: "Enter OTP"; glyph: "#"; inputMethodHints: Qt.ImhDigitsOnly; onTextChanged: vm.code = text }
        AuthTextField { visible: vm.codeSent && !vm.done; label: "New Password"; glyph: "lock"; obscured: true; onTextChanged: vm.newPassword = text }
        AuthTextField { visible: vm.codeSent && !vm.done; label: "Confirm Password"; glyph: "lock"; obscured: true; onTextChanged: vm.confirmPassword = text
                        onAccepted: if (resetButton.enabledNow) vm.resetPassword() }
        ErrorBanner { visible: vm.codeSent && !vm.done && text !== ""; text: vm.errorMessage }
        AuthButton {
            id: resetButton
            visible: vm.codeSent && !vm.done
            filled: true
            text: "Reset Password"
            active: vm.canReset
            busy: vm.busy
            onClicked: vm.resetPassword()
        }

        // done
        ErrorBanner { visible: vm.done; success: true; text: "Your password has been successfully reset! You can now log in with your new password." }
    }
}
