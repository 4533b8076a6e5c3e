import QtQuick
import App.Theme
import App.Views.Settings

// "/onboarding/team-invites": the owner invites colleagues (or skips); the walk then goes on.
OnboardingChromeShell {
    id: page
    objectName: "teamInvitesPage"
    property var route: ({})
    property alias viewModel: invites
    showSkip: true
    skipAction: Component { OnboardingSkipAction {} }
    header: Component { OnboardingProgressStrip { width: page.width } }
    TeamInvitesViewModel { id: invites }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: card.height + 64
        clip: true
        SubstepCardFrame {
            id: card
            x: Math.max(24, (scroller.width - width) / 2)
            y: 32
            width: Math.min(640, scroller.width - 48)
            heading: "Invite your team"
            rationale: "They get their own sign-in and see what you share with them."
            Row {
                width: parent.width
                spacing: 8
                ElegantTextField {
                    id: emailField
                    objectName: "inviteEmailField"
                    width: parent.width - addButton.width - 8
                    label: "Email"
                    errorText: invites.inputError
                    onSubmitted: (address) => { if (invites.addInvite(address, "MEMBER")) emailField.text = "" }
                }
                PrimaryButton {
                    id: addButton
                    objectName: "inviteAddButton"
                    text: "Add"
                    onClicked: if (invites.addInvite(emailField.text, "MEMBER")) emailField.text = ""
                }
            }
            Repeater {
                model: invites.invites
                delegate: Item {
                    required property var modelData
                    required property int index
                    width: card.width - 48
                    height: 36
                    AppText { anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; text: modelData.email + " \u00B7 " + modelData.role.toLowerCase() }
                    TextActionButton { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: "Remove"; onClicked: invites.removeInvite(index) }
                }
            }
            AppText { visible: invites.errorMessage.length > 0; width: parent.width; wrapMode: Text.Wrap; text: invites.errorMessage; color: AppTheme.error }
            actions: [
                TextActionButton { objectName: "inviteSkipButton"; text: "Skip for now"; enabled: !invites.busy; onClicked: invites.skip() },
                PrimaryButton { objectName: "inviteSendButton"; text: invites.busy ? "Sending\u2026" : "Send invites"; enabled: !invites.busy && invites.invites.length > 0; onClicked: invites.send() }
            ]
        }
    }
}
