import QtQuick
import QtQuick.Controls
import App.Core
import App.Views
import App.Theme

// "/login": sign-in by e-mail and password or in the browser; hosts the forgot-password view.
Item {
    id: page
    property var route: ({})
    LoginViewModel {
        id: vm
        objectName: "loginViewModel"
        onAccountNotFound: notFoundDialog.open()
    }

    AuthLayout {
        anchors.fill: parent
        visible: !vm.forgotPasswordShown
        title: "Welcome back"
        subtitle: "Please sign in to your account"
        helpAction: function() { AppScope.router.push("/contact") }

        AuthTextField {
            objectName: "emailField"
            label: "Email"
            glyph: "\u2709"
            inputMethodHints: Qt.ImhEmailCharactersOnly
            onTextChanged: vm.email = text
            onAccepted: passwordField.forceActiveFocus()
        }
        Column {
            width: parent.width
            spacing: 6
            AuthTextField {
                id: passwordField
                objectName: "passwordField"
                label: "Password"
                glyph: "lock"
                obscured: true
                onTextChanged: vm.password = text
                onAccepted: if (signInButton.enabledNow) vm.signInWithEmail()
            }
            TextLink {
                objectName: "forgotPasswordLink"
                anchors.right: parent.right
                text: "Forgot password?"
                onClicked: vm.showForgotPassword()
            }
        }
        ErrorBanner { text: vm.errorMessage }
        AuthButton {
            id: signInButton
            objectName: "signInButton"
            text: "Sign in with Email"
            active: vm.canSignIn
            busy: vm.busy
            onClicked: vm.signInWithEmail()
        }

        footer: Component {
            Column {
                spacing: 20
                Row {
                    width: parent.width
                    spacing: 12
                    Rectangle { width: (parent.width - caption.width - 24) / 2; height: 1; color: ShellTheme.border; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        id: caption
                        text: "SIGN IN WITH YOUR ACCOUNT"
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        font.letterSpacing: 0.5
                        color: ShellTheme.txtTertiary
                        opacity: 0.7
                    }
                    Rectangle { width: (parent.width - caption.width - 24) / 2; height: 1; color: ShellTheme.border; anchors.verticalCenter: parent.verticalCenter }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 16
                    Repeater {
                        model: [
                            { id: "x", glyph: "\uD835\uDD4F", size: 22, act: true },
                            { id: "apple", glyph: "\uF8FF", size: 26, act: false },
                            { id: "microsoft", glyph: "\u229E", size: 22, act: true }
                        ]
                        delegate: Rectangle {
                            id: tile
                            readonly property bool hasAction: modelData.act && !vm.busy
                            function activate() {
                                if (!hasAction) return
                                if (modelData.id === "x") vm.signInWithX()
                                else vm.signInWithMicrosoft()
                            }
                            activeFocusOnTab: hasAction
                            Keys.onSpacePressed: activate()
                            Keys.onReturnPressed: activate()
                            Keys.onEnterPressed: activate()
                            Accessible.role: Accessible.Button
                            Accessible.name: modelData.id === "x" ? "Sign in with X" : modelData.id === "microsoft" ? "Sign in with Microsoft" : "Sign in with Apple"
                            FocusRing { control: tile; ringRadius: 12 }
                            objectName: "provider_" + modelData.id
                            width: 56
                            height: 56
                            radius: 12
                            color: ShellTheme.card
                            border.width: 0.5
                            border.color: Qt.rgba(ShellTheme.border.r, ShellTheme.border.g, ShellTheme.border.b, 0.3)
                            Text {
                                textFormat: Text.PlainText
                                anchors.centerIn: parent
                                text: modelData.id === "apple" ? "\u25CF" : modelData.glyph
                                font.pixelSize: modelData.size
                                color: modelData.act ? ShellTheme.txtPrimary : ShellTheme.txtTertiary
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: parent.hasAction ? Qt.PointingHandCursor : Qt.ArrowCursor
                                onClicked: tile.activate()
                            }
                        }
                    }
                }
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: vm.forgotPasswordShown
        sourceComponent: ForgotPasswordScreen { onBack: vm.backToLogin() }
    }

    Dialog {
        id: notFoundDialog
        anchors.centerIn: parent
        modal: true
        title: "Account Not Found"
        standardButtons: Dialog.Ok
        Label {
            text: "Your account has not been provisioned yet.\n\nPlease contact your organization administrator to obtain access."
            wrapMode: Text.Wrap
            width: 360
        }
    }
}
