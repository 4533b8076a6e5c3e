import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme
import App.Views.Settings

// "/settings/privacy": the password change, and on narrow windows the theme row (which cycles the
// theme), the notifications row and the help row. From 840 px the page is titled "Update
// Password" and shows only the password section.
AppScaffold {
    id: page
    objectName: "privacySettingsPage"
    property var route: ({})
    readonly property bool _isDesktop: page.expanded
    title: _isDesktop ? "Update Password" : "Privacy & Settings"
    showBack: true
    scrollable: true

    readonly property PrivacySettingsViewModel viewModel: PrivacySettingsViewModel {}
    readonly property string mode: AppScope.theme ? AppScope.theme.themeMode : "system"
    readonly property var modeNames: ({ system: "System", light: "Light", dark: "Dark" })
    readonly property var modeGlyphs: ({ system: "assets/icons/ui_refresh.svg", light: "assets/icons/ui_bulb.svg", dark: "assets/icons/ui_eye.svg" })

    Column {
        width: Math.min(600, parent.width - 32)
        x: (parent.width - width) / 2
        topPadding: 16
        bottomPadding: 24
        spacing: 12

        CleanContainer {
            objectName: "passwordSection"
            width: parent.width
            padding: 20
            Column {
                width: parent.width
                spacing: 14
                Column {
                    width: parent.width
                    spacing: 2
                    AppText { text: "Change Password"; size: 17; weight: Font.DemiBold; color: AppTheme.txtPrimary }
                    AppText { text: "Update your account password"; size: 13; color: AppTheme.txtSecondary }
                }
                // Enter moves on to the next field, as on the sign-in form; Enter in the last one
                // sends the change.
                ElegantSecretField {
                    id: current
                    objectName: "passwordInput_" + label
                    width: parent.width
                    label: "Current Password"
                    helpText: "Leave blank if you signed up with social media"
                    text: page.viewModel.currentPassword
                    onEdited: (text) => page.viewModel.currentPassword = text
                    onSubmitted: fresh.forceActiveFocus(Qt.TabFocusReason)
                }
                ElegantSecretField {
                    id: fresh
                    objectName: "passwordInput_" + label
                    width: parent.width
                    label: "New Password"
                    text: page.viewModel.newPassword
                    onEdited: (text) => page.viewModel.newPassword = text
                    onSubmitted: confirmation.forceActiveFocus(Qt.TabFocusReason)
                }
                ElegantSecretField {
                    id: confirmation
                    objectName: "passwordInput_" + label
                    width: parent.width
                    label: "Confirm New Password"
                    text: page.viewModel.confirmPassword
                    onEdited: (text) => page.viewModel.confirmPassword = text
                    onSubmitted: page.viewModel.changePassword()
                }
                Item {
                    width: parent.width
                    height: submit.height
                    PrimaryButton {
                        id: submit
                        objectName: "updatePasswordButton"
                        anchors.right: parent.right
                        text: page.viewModel.busy ? "Updating\u2026" : "Update Password"
                        enabled: !page.viewModel.busy
                        onClicked: page.viewModel.changePassword()
                        SpinnerIndicator {
                            objectName: "updatingSpinner"
                            visible: page.viewModel.busy
                            width: 16; height: 16
                            x: 10
                            anchors.verticalCenter: parent.verticalCenter
                            color: "white"
                        }
                    }
                }
            }
        }

        SettingsNavCard {
            objectName: "privacyRow_theme"
            visible: !page._isDesktop
            glyph: page.modeGlyphs[page.mode] || page.modeGlyphs.system
            title: "Theme"
            subtitle: page.modeNames[page.mode] || "System"
            onClicked: if (AppScope.theme) AppScope.theme.cycle()
        }
        SettingsNavCard {
            objectName: "privacyRow_notifications"
            visible: !page._isDesktop
            glyph: "assets/icons/ui_bell.svg"
            title: "Notifications"
            subtitle: "Manage notification preferences"
            onClicked: AppScope.router.push("/settings/notifications")
        }
        SettingsNavCard {
            objectName: "privacyRow_help"
            visible: !page._isDesktop
            glyph: "assets/icons/ui_message.svg"
            title: "Help & Support"
            subtitle: "Get help or contact support"
            onClicked: AppScope.router.push("/settings/contact")
        }
    }
}
