import QtQuick
import App.Core
import App.Views
import App.Theme

// "/reset-password?email=…&token=…": choose a new password from the e-mailed link.
Item {
    id: page
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    function backToLogin() { if (AppScope.router) AppScope.router.go("/login") }
    ResetPasswordViewModel {
        id: vm
        objectName: "resetViewModel"
        email: page.inputs.email || ""
        token: page.inputs.token || ""
    }
    Keys.onBackPressed: page.backToLogin()

    AuthLayout {
        anchors.fill: parent
        title: "Set New Password"
        subtitle: "Please enter your new password below"
        footer: Component {
            TextLink {
                text: "Back to Login"
                horizontalAlignment: Text.AlignHCenter
                width: parent ? parent.width : 100
                color: Qt.rgba(ShellTheme.accent.r, ShellTheme.accent.g, ShellTheme.accent.b, 0.85)
                font.pixelSize: 15
                onClicked: page.backToLogin()
            }
        }
        Text { textFormat: Text.PlainText; visible: !vm.done; text: "Email: " + vm.email; font.pixelSize: 14; color: ShellTheme.txtSecondary; opacity: 0.7 }
        AuthTextField { visible: !vm.done; objectName: "newPasswordField"; label: "New Password"; glyph: "lock"; obscured: true; onTextChanged: vm.newPassword = text }
        AuthTextField { visible: !vm.done; objectName: "confirmPasswordField"; label: "Confirm Password"; glyph: "lock"; obscured: true; onTextChanged: vm.confirmPassword = text
                        onAccepted: if (resetButton.enabledNow) vm.resetPassword() }
        ErrorBanner { visible: !vm.done && text !== ""; text: vm.errorMessage }
        AuthButton { id: resetButton; visible: !vm.done; objectName: "resetButton"; filled: true; fontSize: 16; text: "Reset Password"; busy: vm.busy; onClicked: vm.resetPassword() }
        ErrorBanner { visible: vm.done; success: true; text: "Your password has been successfully reset! You can now log in with your new password." }
    }
}
