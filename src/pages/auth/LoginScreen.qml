import QtQuick
import QtQuick.Controls
import App.Core
import App.Views.Auth
import App.Views.Common
import App.Theme

// "/login": sign-in by e-mail and password or in the browser; hosts the forgot-password view.
Item {
    id: page
    property var route: ({})
    // The page opens with the keyboard in the e-mail field, once it is the navigator's page.
    StackView.onActivated: emailField.forceActiveFocus()
    Component.onCompleted: Qt.callLater(function() { if (emailField) emailField.forceActiveFocus() }) // qmllint disable type
    LoginViewModel {
        id: vm
        objectName: "loginViewModel"
        // Through the window's dialog host: a dialog of the page's own would be made, and its types
        // loaded, at every start that shows this page.
        onAccountNotFound: DialogService.openInfo("Account Not Found",
            "Your account has not been provisioned yet.\n\nPlease contact your organization administrator to obtain access.")
    }

    AuthLayout {
        anchors.fill: parent
        visible: !vm.forgotPasswordShown
        title: "Welcome back"
        subtitle: "Please sign in to your account"
        helpAction: function() { AppScope.router.push("/contact") }

        AuthTextField {
            id: emailField
            objectName: "emailField"
            label: "Email"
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
                iconSource: "assets/icons/password.svg"
                obscured: true
                onTextChanged: vm.password = text
                onAccepted: if (signInButton.active) vm.signInWithEmail()
            }
            TextLink {
                id: forgotLink
                objectName: "forgotPasswordLink"
                anchors.right: parent.right
                text: "Forgot password?"
                onClicked: vm.showForgotPassword()
            }
        }
        ErrorBanner { text: vm.errorMessage }
        CleanButton {
            id: signInButton
            objectName: "signInButton"
            width: parent.width
            height: 48
            variant: "outline"
            text: "Sign in with Email"
            labelSize: 15
            enabled: vm.canSignIn
            isLoading: vm.busy
            onClicked: vm.signInWithEmail()
        }

        footer: Component {
            Column {
                spacing: 20
                Item {
                    width: parent.width
                    height: caption.implicitHeight
                    Rectangle { width: (parent.width - caption.width - 24) / 2; height: 1; color: AppTheme.dividerClr; anchors.verticalCenter: parent.verticalCenter }
                    AppText {
                        id: caption
                        anchors.centerIn: parent
                        text: "SIGN IN WITH YOUR ACCOUNT"
                        size: 12
                        weight: 500
                        letterSpacing: 0.5
                        color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.7)
                    }
                    Rectangle { x: parent.width - width; width: (parent.width - caption.width - 24) / 2; height: 1; color: AppTheme.dividerClr; anchors.verticalCenter: parent.verticalCenter }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 16
                    Repeater {
                        // X, Apple, Microsoft; the Apple tile has no action.
                        model: [
                            { id: "x", asset: "assets/icons/x.svg", size: 22, act: true, name: "Sign in with X" },
                            { id: "apple", asset: "assets/icons/apple.svg", size: 26, act: false, name: "Sign in with Apple" },
                            { id: "microsoft", asset: "assets/icons/microsoft.svg", size: 20, act: true, name: "Sign in with Microsoft" }
                        ]
                        delegate: Item {
                            id: tile
                            required property var modelData
                            readonly property bool hasAction: modelData.act && !vm.busy
                            function activate() {
                                if (!hasAction) return
                                if (modelData.id === "x") vm.signInWithX()
                                else vm.signInWithMicrosoft()
                            }
                            objectName: "provider_" + modelData.id
                            width: 56
                            height: 56
                            activeFocusOnTab: hasAction
                            Keys.onSpacePressed: activate()
                            Keys.onReturnPressed: activate()
                            Keys.onEnterPressed: activate()
                            Accessible.role: Accessible.Button
                            Accessible.name: modelData.name
                            // The themed card shadow only while the tile has an action.
                            ElegantShadow { target: tileSurface; radius: 12; shadows: tile.hasAction ? AppTheme.shadowThemed : [] }
                            Rectangle {
                                id: tileSurface
                                anchors.fill: parent
                                radius: 12
                                color: AppTheme.bgCard
                                border.width: AppTheme.hairline
                                border.color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.3)
                            }
                            SvgIcon {
                                objectName: "providerIcon"
                                anchors.centerIn: parent
                                width: tile.modelData.size
                                height: tile.modelData.size
                                source: tile.modelData.asset
                                color: tile.modelData.act ? AppTheme.txtPrimary : AppTheme.txtTertiary
                            }
                            FocusRing { control: tile; ringRadius: 12 }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: tile.hasAction ? Qt.PointingHandCursor : Qt.ArrowCursor
                                onClicked: tile.activate()
                            }
                        }
                    }
                }
            }
        }
    }

    // By its address, so the screen's type is loaded when it is first shown, not with the page.
    Loader {
        id: forgotPassword
        anchors.fill: parent
        active: vm.forgotPasswordShown
        source: "ForgotPasswordScreen.qml"
    }
    Connections {
        target: forgotPassword.item
        ignoreUnknownSignals: true
        function onBack(byKeys) {
            vm.backToLogin()
            // Back by the keys, they are on the link that opened the view; else in the e-mail field,
            // as when the page opens.
            if (byKeys)
                forgotLink.forceActiveFocus(Qt.TabFocusReason)
            else
                emailField.forceActiveFocus()
        }
    }
}
