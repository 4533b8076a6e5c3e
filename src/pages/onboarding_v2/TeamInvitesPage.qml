import QtQuick
import QtQuick.Controls.Basic
import App.Theme
import App.Views.Settings

// "/onboarding/team-invites": the owner invites the people who work with them, a row per
// address with its role (or skips); the walk then goes on at the walker.
OnboardingChromeShell {
    id: page
    objectName: "teamInvitesPage"
    property var route: ({})
    property alias viewModel: invites
    showSkip: true
    skipAction: Component { OnboardingSkipAction {} }
    header: Component { OnboardingProgressStrip { width: page.width } }
    TeamInvitesViewModel { id: invites }

    // The keys follow the rows: a row added by "Add another" takes them in its address, and a
    // removed row hands them to the row that comes into its place (the last when it was the last),
    // so what is typed next lands in an address instead of nowhere.
    // The page opens with the keys in the first address, as the walker's steps open in their
    // first field, so the first words typed land there instead of nowhere.
    property bool _keysToNewRow: false
    property bool _keysToFirstRow: true
    property int _keysToRowAt: -1
    function _addRow() {
        _keysToNewRow = true
        invites.addRow()
    }
    function _removeRow(id, at) {
        _keysToRowAt = at
        invites.removeRow(id)
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: card.height + 64
        clip: true
        FocusFollower { flickable: scroller }
        SubstepCardFrame {
            id: card
            objectName: "teamInvitesCard"
            x: Math.max(24, (scroller.width - width) / 2)
            y: 32
            width: Math.min(640, scroller.width - 48)
            heading: "Who else should be in on this?"
            rationale: "Pull in the people who'll act on the drafts, approve the posts, and watch the inbox alongside you. They'll get an email with a one-tap sign-in. Flying solo for now? Skip below \u2014 you can invite anyone later from settings."

            Repeater {
                id: rowRepeater
                model: invites.canInvite ? invites.rows : null
                onItemAdded: (at, item) => {
                    if (page._keysToFirstRow && at === 0) {
                        page._keysToFirstRow = false
                        item.address.forceActiveFocus(Qt.TabFocusReason)
                    } else if (page._keysToNewRow && at === count - 1) {
                        page._keysToNewRow = false
                        item.address.forceActiveFocus(Qt.OtherFocusReason)
                    }
                }
                onItemRemoved: {
                    if (page._keysToRowAt < 0 || count === 0)
                        return
                    const row = itemAt(Math.min(page._keysToRowAt, count - 1))
                    page._keysToRowAt = -1
                    if (row)
                        row.address.forceActiveFocus(Qt.OtherFocusReason)
                }
                delegate: Column {
                    id: inviteRow
                    required property string id
                    required property string roleLabel
                    required property string role
                    required property string error
                    required property int index
                    objectName: "inviteRow" + index
                    property alias address: emailField
                    width: card.width - 48
                    spacing: 4
                    Item {
                        width: parent.width
                        height: emailField.height
                        // The role chip and the remove button sit over the field's end.
                        ElegantTextField {
                            id: emailField
                            objectName: "inviteEmailField"
                            width: parent.width
                            boxRadius: 10
                            restBorderWidth: 1
                            restBorderColor: inviteRow.error.length > 0 ? AppTheme.error : AppTheme.bdrLight
                            endInset: roleChip.width + 8 + (removeButton.visible ? removeButton.width + 8 : 0)
                            text: invites.emailOf(inviteRow.id)
                            hint: "teammate@yourcompany.com"
                            Accessible.name: "Email"
                            enabled: !invites.busy
                            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                            onEdited: (text) => invites.setEmail(inviteRow.id, text)
                            onSubmitted: invites.send()
                        }
                        AbstractButton {
                            id: roleChip
                            objectName: "inviteRoleChip"
                            anchors.right: removeButton.visible ? removeButton.left : parent.right
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            activeFocusOnTab: true
                            enabled: !invites.busy
                            implicitWidth: roleText.implicitWidth + 30
                            implicitHeight: 32
                            Accessible.name: inviteRow.roleLabel
                            Keys.onReturnPressed: clicked()
                            Keys.onSpacePressed: clicked()
                            onClicked: roleMenu.open()
                            contentItem: Row {
                                spacing: 4
                                AppText { id: roleText; anchors.verticalCenter: parent.verticalCenter; text: inviteRow.roleLabel; weight: 600; color: AppTheme.accentTextFor(AppTheme.isDark, AppTheme.primary) }
                                SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; source: "assets/icons/ui_chevron_down.svg"; color: AppTheme.accentTextFor(AppTheme.isDark, AppTheme.primary) }
                            }
                            background: Rectangle { radius: 6; color: roleChip.hovered ? AppTheme.withAlpha(AppTheme.primary, 0.08) : "transparent"
                                FocusRing { control: roleChip; ringRadius: 6 } }
                        }
                        AbstractButton {
                            id: removeButton
                            objectName: "inviteRemoveButton"
                            visible: invites.canRemove
                            anchors.right: parent.right
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            width: 32; height: 32
                            activeFocusOnTab: true
                            enabled: !invites.busy
                            Accessible.name: "Remove"
                            Keys.onReturnPressed: clicked()
                            Keys.onSpacePressed: clicked()
                            onClicked: page._removeRow(inviteRow.id, inviteRow.index)
                            AppToolTip { visible: removeButton.hovered; text: "Remove" }
                            contentItem: Item { SvgIcon { anchors.centerIn: parent; width: 16; height: 16; source: "assets/icons/ui_close.svg"; color: AppTheme.txtSecondary } }
                            background: Rectangle { radius: 16; color: removeButton.hovered ? AppTheme.bgSecondary : "transparent"
                                FocusRing { control: removeButton; ringRadius: 16 } }
                        }
                    }
                    AppText {
                        objectName: "inviteRowError"
                        visible: inviteRow.error.length > 0
                        width: parent.width
                        text: inviteRow.error
                        textStyle: "bodySmall"
                        color: AppTheme.errorText
                    }
                    ElegantPopup {
                        id: roleMenu
                        objectName: "inviteRoleMenu"
                        anchor: roleChip
                        align: "end"
                        menuWidth: 180
                        items: invites.roleOptions.map(o => ({ value: o.value, label: o.label, iconAsset: "assets/icons/ui_check.svg",
                                                               enabled: true, destructive: false, selected: o.value === inviteRow.role }))
                        onSelected: (value) => invites.setRole(inviteRow.id, value)
                    }
                }
            }
            TextActionButton {
                objectName: "inviteAddRow"
                visible: invites.canInvite
                text: "Add another"
                iconSource: "assets/icons/ui_plus.svg"
                textColor: AppTheme.accentTextFor(AppTheme.isDark, AppTheme.primary)
                leftPadding: 4
                enabled: !invites.busy
                onClicked: page._addRow()
            }
            AppText {
                objectName: "inviteOwnerNote"
                visible: !invites.canInvite
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: "The account's owner invites its team. You can see who is in it on the Team page."
                color: AppTheme.txtSecondary
            }
            AppText {
                objectName: "inviteFormError"
                visible: invites.errorMessage.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: invites.errorMessage
                color: AppTheme.errorText
            }
            actions: [
                TextActionButton { objectName: "inviteSkipButton"; visible: invites.canInvite; text: "Skip \u2014 I'll invite my team later"; enabled: !invites.busy; onClicked: invites.skip() },
                PrimaryButton { objectName: "inviteSendButton"; visible: invites.canInvite; text: invites.busy ? "Saving\u2026" : "Send invites"; enabled: !invites.busy; onClicked: invites.send() }
            ]
        }
    }
}
