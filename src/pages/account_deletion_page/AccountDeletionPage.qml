import QtQuick
import QtQuick.Controls
import App.Core
import App.Views.Auth
import App.Views.Common
import App.Theme

// "/delete-account": warning step, then the e-mailed code and the confirmation.
AppScaffold {
    id: page
    property var route: ({})
    title: "Delete Account"
    showBack: true
    scrollable: true
    AccountDeletionViewModel { id: vm; objectName: "deletionViewModel" }
    readonly property color red: AppTheme.errorText

    Column {
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 0

        // warning step
        Column {
            visible: !vm.codeSent
            width: parent.width
            Rectangle {
                width: parent.width
                height: warnCol.height + 32
                radius: 12
                color: Qt.rgba(1, 0.24, 0.24, 0x0A / 255)
                border.color: Qt.rgba(0.9, 0.24, 0.24, 0x1F / 255)
                Column {
                    id: warnCol
                    x: 16; y: 16
                    width: parent.width - 32
                    spacing: 12
                    Row { spacing: 8
                        SvgIcon { color: page.red; width: 22; height: 22; source: "assets/icons/ui_warning.svg" }
                        Text { text: "Permanent Account Deletion"; color: page.red; font.pixelSize: 16; font.weight: Font.Bold } }
                    // The softened red does not read on the dark box; the theme's shade for words does.
                    Text { width: parent.width; wrapMode: Text.Wrap; color: AppTheme.isDark ? AppTheme.errorText : Qt.rgba(0.9, 0.24, 0.24, 0.85); font.pixelSize: 14; lineHeight: 1.5
                        text: "This action will permanently delete your account and all associated data. This cannot be undone and there is no way to recover your account." }
                }
            }
            Item { width: 1; height: 24 }
            Text { text: "What will be deleted:"; font.pixelSize: 17; font.weight: Font.DemiBold; color: AppTheme.txtPrimary }
            Item { width: 1; height: 12 }
            Repeater {
                model: ["Your profile and personal information", "All conversations and messages", "All notes, documents, and tasks", "Your subscription and billing data"]
                Row { spacing: 12; height: 28
                    Rectangle { width: 5; height: 5; radius: 2.5; color: AppTheme.txtSecondary; anchors.verticalCenter: parent.verticalCenter }
                    Text { textFormat: Text.PlainText; text: modelData; font.pixelSize: 14; color: AppTheme.txtPrimary; anchors.verticalCenter: parent.verticalCenter } }
            }
            Item { width: 1; height: 32 }
            ErrorBanner { text: vm.errorMessage }
            Item { width: 1; height: vm.errorMessage !== "" ? 16 : 0 }
            CleanButton { id: deleteButton; objectName: "deleteButton"; width: parent.width; height: 48; variant: "destructive"; text: "Delete My Account"; labelSize: 16; isLoading: vm.busy; onClicked: vm.requestDeletion() }
        }

        // code step
        Column {
            visible: vm.codeSent
            width: parent.width
            Rectangle {
                width: parent.width
                height: sentCol.height + 32
                radius: 12
                color: AppTheme.bgCard
                border.color: AppTheme.bdrMedium
                Column { id: sentCol; x: 16; y: 16; width: parent.width - 32; spacing: 8
                    Text { text: "Verification code sent"; font.pixelSize: 16; font.weight: Font.DemiBold; color: AppTheme.txtPrimary }
                    Text { textFormat: Text.PlainText; width: parent.width; wrapMode: Text.Wrap; text: vm.sentToText; font.pixelSize: 14; lineHeight: 1.5; color: AppTheme.txtSecondary } }
            }
            Item { width: 1; height: 24 }
            AuthCodeField {
                objectName: "deletionCodeField"
                focusColor: AppTheme.secondary
                focusTextColor: AppTheme.accentTextFor(AppTheme.isDark, AppTheme.secondary)
                enabled: !vm.busy
                text: vm.code
                onTextChanged: vm.code = text
                onAccepted: vm.confirmDeletion()
                // The code step replaces the button that asked for it: the keys go on to the code.
                onVisibleChanged: if (visible) forceActiveFocus()
            }
            Item { width: 1; height: 16 }
            ErrorBanner { text: "This action is irreversible." }
            Item { width: 1; height: 24 }
            ErrorBanner { text: vm.errorMessage }
            Item { width: 1; height: vm.errorMessage !== "" ? 16 : 0 }
            CleanButton { objectName: "confirmDeletionButton"; width: parent.width; height: 48; variant: "outline"; text: "Confirm Deletion"; labelSize: 16; contentColor: vm.busy ? AppTheme.txtSecondary : page.red; isLoading: vm.busy; onClicked: vm.confirmDeletion() }
            Item { width: 1; height: 12 }
            TextLink {
                objectName: "deletionBackLink"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Go Back"
                active: !vm.busy
                color: AppTheme.accentTextFor(AppTheme.isDark, "#6A3D94", 0.85)
                onClicked: {
                    // Gone back by the keys, they are on the button that asked for the code again.
                    const byKeys = activeFocus
                    vm.goBack()
                    if (byKeys)
                        deleteButton.forceActiveFocus(Qt.TabFocusReason)
                }
            }
        }
        Item { width: 1; height: 24 }
    }
}
