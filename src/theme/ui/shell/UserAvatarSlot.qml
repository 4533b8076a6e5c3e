import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// The signed-in user's initials at the foot of the rail; a tap opens the account popover with the
// name, e-mail, plan and "Sign out".
AbstractButton {
    id: slot
    objectName: "userAvatarSlot"
    readonly property var info: (ShellViewState.revision, ShellViewState.avatar())
    signal signOutRequested()
    implicitWidth: 44
    implicitHeight: 44
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: info.displayName
    Keys.onReturnPressed: slot.clicked()
    Keys.onEnterPressed: slot.clicked()
    background: Rectangle {
        radius: 6
        color: slot.hovered ? AppTheme.bgCard : "transparent"
        FocusRing { control: slot; ringRadius: 6 }
    }
    contentItem: Item {
        Rectangle {
            anchors.centerIn: parent
            width: 32; height: 32; radius: 16
            color: AppTheme.avatarBg
            Text {
                anchors.centerIn: parent
                text: slot.info.initials
                textFormat: Text.PlainText
                color: AppTheme.avatarFg
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    RightTooltip { message: slot.info.displayName; focusShows: slot.visualFocus }
    onClicked: popover.openWith(ShellViewState.avatar())

    AppPopup {
        id: popover
        objectName: "accountPopover"
        // The texts are taken once, when it opens.
        property var shown: ({})
        function openWith(values) { shown = values; open() }
        parent: Overlay.overlay
        modal: true
        dim: true
        rowKeys: true
        Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.05) }
        x: 80
        y: parent ? parent.height - height - 24 : 0
        width: Math.min(280, implicitWidth)
        padding: 0
        onOpened: ModalPresence.enter()
        onClosed: ModalPresence.exit()
        background: Rectangle { objectName: "accountPopoverFrame"; radius: 8; color: AppTheme.bgCard; border.width: 1; border.color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08) }
        contentItem: Column {
            width: 280
            Column {
                x: 20; topPadding: 20; bottomPadding: 12
                width: 240
                spacing: 4
                Text { width: parent.width; text: popover.shown.displayName || ""; textFormat: Text.PlainText; elide: Text.ElideRight
                       color: AppTheme.txtPrimary; font.pixelSize: 16; font.weight: Font.Bold }
                Text { visible: (popover.shown.email || "") !== ""; width: parent.width; text: popover.shown.email || ""
                       textFormat: Text.PlainText; elide: Text.ElideRight; color: AppTheme.txtSecondary; font.pixelSize: 14 }
                Item { width: 1; height: 8 }
                // The plan opens "Manage plan", where the plans and their credits are compared.
                AbstractButton {
                    id: planChip
                    objectName: "accountPlanChip"
                    width: planText.implicitWidth + 16 + 14 + 4; height: planText.implicitHeight + 8
                    focusPolicy: Qt.StrongFocus
                    hoverEnabled: true
                    Accessible.role: Accessible.Button
                    Accessible.name: "Manage plan"
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    background: Rectangle {
                        radius: 4
                        color: AppTheme.accentBgTintFor(AppTheme.isDark, AppTheme.accent)
                        Rectangle { anchors.fill: parent; radius: 4; color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06); visible: planChip.hovered }
                        FocusRing { control: planChip; ringRadius: 4 }
                    }
                    contentItem: Row {
                        leftPadding: 8
                        spacing: 4
                        Text { textFormat: Text.PlainText; id: planText; objectName: "accountPlanText"; anchors.verticalCenter: parent.verticalCenter; text: (popover.shown.planLabel || "Free") + " plan"
                               color: AppTheme.accentTextFor(AppTheme.isDark, AppTheme.accent); font.pixelSize: 12; font.weight: Font.DemiBold }
                        SvgIcon { width: 14; height: 14; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/ui_chevron_right.svg"; color: planText.color }
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    AppToolTip { visible: planChip.hovered; text: "Manage plan" }
                    onClicked: {
                        popover.close()
                        if (AppScope.router)
                            AppScope.router.push("/settings/manage-plan")
                    }
                }
            }
            Rectangle { width: parent.width; height: 1; color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08) }
            ItemDelegate {
                id: signOutRow
                objectName: "avatarSignOut"
                width: parent.width
                height: 44
                leftPadding: 20
                focusPolicy: Qt.StrongFocus
                background: Rectangle { color: signOutRow.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"; FocusRing { control: signOutRow; ringRadius: 0 } }
                contentItem: Row {
                    spacing: 12
                    SvgIcon { width: 18; height: 18; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/logout.svg"; color: AppTheme.errorText }
                    Text { text: "Sign out"; color: AppTheme.errorText; font.pixelSize: 16; font.weight: Font.Medium; anchors.verticalCenter: parent.verticalCenter }
                }
                onClicked: {
                    popover.close()
                    ShellActions.signOutFromRail(slot)
                }
            }
        }
    }
}
