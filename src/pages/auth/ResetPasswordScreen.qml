import QtQuick
import App.Core
import App.Views.Auth
import App.Views.Common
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
                color: AppTheme.withAlpha(AppTheme.accent, 0.85)
                size: 15
                onClicked: page.backToLogin()
            }
        }
        AppText {
            visible: !vm.done
            width: parent.width
            text: "Email: " + vm.email
            size: 14
            weight: 400
            color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.7)
        }
        // Enter in the new password moves on to the confirmation; Enter there sends the change.
        AuthTextField { visible: !vm.done; objectName: "newPasswordField"; label: "New Password"; iconSource: "assets/icons/password.svg"; obscured: true; onTextChanged: vm.newPassword = text
                        onAccepted: confirmPassword.forceActiveFocus() }
        AuthTextField { id: confirmPassword; visible: !vm.done; objectName: "confirmPasswordField"; label: "Confirm Password"; iconSource: "assets/icons/password.svg"; obscured: true; onTextChanged: vm.confirmPassword = text
                        onAccepted: if (resetButton.active) vm.resetPassword() }
        ErrorBanner { visible: !vm.done && text !== ""; text: vm.errorMessage }
        CleanButton {
            id: resetButton
            visible: !vm.done
            objectName: "resetButton"
            width: parent.width
            height: 48
            variant: "primary"
            text: "Reset Password"
            labelSize: 16
            isLoading: vm.busy
            onClicked: vm.resetPassword()
        }
        ErrorBanner { visible: vm.done; success: true; text: "Your password has been successfully reset! You can now log in with your new password." }
    }
}
