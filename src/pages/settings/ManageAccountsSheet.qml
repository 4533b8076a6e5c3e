import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// The accounts of one connected product: each with its health, "Sync now", "Reconnect" when the
// service can no longer reach it, its settings and its own disconnect; then another account.
ElegantModalSheet {
    id: sheet
    objectName: "manageAccountsSheet"
    // A centred dialog on the desktop, a bottom sheet on a narrow window.
    dialogOnDesktop: true
    property ManageAccountsViewModel viewModel
    title: viewModel ? viewModel.title : ""
    scrollable: true

    AppText {
        objectName: "accountCountLine"
        width: parent.width
        text: sheet.viewModel ? sheet.viewModel.countLine : ""
        color: AppTheme.txtSecondary
        bottomPadding: 8
    }

    Repeater {
        model: sheet.viewModel ? sheet.viewModel.rows : null
        delegate: Item {
            id: row
            required property var modelData
            required property bool rowBusy
            readonly property string accountId: modelData.id
            readonly property string name: modelData.name
            readonly property string secondLine: modelData.secondLine
            readonly property bool failed: modelData.failed
            readonly property bool hasStream: modelData.hasStream
            readonly property string running: modelData.running
            readonly property bool pulledFresh: modelData.pulledFresh
            objectName: "accountRow_" + accountId
            width: parent ? parent.width : 400
            height: rowColumn.implicitHeight + 16

            Column {
                id: rowColumn
                y: 8
                width: parent.width
                spacing: 6
                Item {
                    width: parent.width
                    height: lines.implicitHeight
                    Column {
                        id: lines
                        width: parent.width - rowButtons.width - 8
                        spacing: 2
                        Row {
                            spacing: 8
                            width: parent.width
                            AppText {
                                objectName: "accountName"
                                text: row.name
                                weight: 600
                                color: AppTheme.txtPrimary
                                elide: Text.ElideRight
                                width: Math.min(implicitWidth, parent.width - (pausedChip.visible ? pausedChip.width + 8 : 0))
                            }
                            ElegantToneChip {
                                id: pausedChip
                                objectName: "syncPausedChip"
                                visible: row.failed
                                label: "Sync paused"
                                tone: "warning"
                            }
                        }
                        AppText {
                            objectName: "accountSecondLine"
                            visible: row.secondLine !== ""
                            width: parent.width
                            text: row.secondLine
                            color: AppTheme.txtSecondary
                            elide: Text.ElideRight
                        }
                        AppText {
                            objectName: "accountNote"
                            visible: text !== ""
                            width: parent.width
                            wrapMode: Text.WordWrap
                            color: AppTheme.txtSecondary
                            text: row.failed ? "Re-grant access so I can keep watching for you. I'll pick up where I left off."
                                             : row.pulledFresh ? "Pulled fresh just now" : ""
                        }
                    }
                    Row {
                        id: rowButtons
                        anchors.right: parent.right
                        spacing: 2
                        ToolButton {
                            id: settingsButton
                            objectName: "accountSettingsButton"
                            width: 32; height: 32
                            focusPolicy: Qt.StrongFocus
                            Accessible.name: "How I watch this account"
                            onClicked: sheet.viewModel.openSettings(row.accountId)
                            contentItem: SvgIcon { width: 18; height: 18; source: "assets/icons/settings.svg"; color: AppTheme.txtSecondary }
                            background: Rectangle { radius: 6; color: settingsButton.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent" }
                            FocusRing { control: settingsButton; ringRadius: 6 }
                            AppToolTip { visible: settingsButton.hovered; text: "How I watch this account" }
                        }
                        ToolButton {
                            id: disconnectButton
                            objectName: "accountDisconnectButton"
                            width: 32; height: 32
                            focusPolicy: Qt.StrongFocus
                            Accessible.name: "Disconnect this account"
                            onClicked: sheet.viewModel.disconnectAccount(row.accountId)
                            contentItem: SvgIcon { width: 18; height: 18; source: "assets/icons/ui_close.svg"; color: "#D9534F" }
                            background: Rectangle { radius: 6; color: disconnectButton.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent" }
                            FocusRing { control: disconnectButton; ringRadius: 6 }
                            AppToolTip { visible: disconnectButton.hovered; text: "Disconnect this account" }
                        }
                    }
                }
                // The buttons only once the account's stream is known.
                Row {
                    visible: row.hasStream
                    width: parent.width
                    spacing: 8
                    PrimaryButton {
                        objectName: "accountReconnectButton"
                        visible: row.failed
                        width: (parent.width - 8) / 2
                        buttonHeight: 44
                        text: row.rowBusy && row.running === "reconnect" ? "Opening…" : "Reconnect"
                        enabled: !row.rowBusy
                        onClicked: sheet.viewModel.reconnect(row.accountId)
                    }
                    // While the browser is out for the reconnect: Cancel in place of "Sync now",
                    // for a browser the user left.
                    CleanButton {
                        objectName: "accountCancelReconnect"
                        visible: row.failed && row.rowBusy && row.running === "reconnect"
                        width: (parent.width - 8) / 2
                        height: 44
                        variant: "outline"
                        text: "Cancel"
                        onClicked: sheet.viewModel.cancelConnecting()
                    }
                    CleanButton {
                        objectName: "accountSyncOutlined"
                        visible: row.failed && !(row.rowBusy && row.running === "reconnect")
                        width: (parent.width - 8) / 2
                        height: 44
                        variant: "outline"
                        text: row.rowBusy && row.running === "sync" ? "Syncing…" : "Sync now"
                        enabled: !row.rowBusy
                        onClicked: sheet.viewModel.syncNow(row.accountId)
                    }
                    PrimaryButton {
                        objectName: "accountSyncButton"
                        visible: !row.failed
                        width: parent.width
                        buttonHeight: 44
                        text: row.rowBusy && row.running === "sync" ? "Syncing…" : "Sync now"
                        enabled: !row.rowBusy
                        onClicked: sheet.viewModel.syncNow(row.accountId)
                    }
                }
                ElegantDivider { width: parent.width }
            }
        }
    }

    TextActionButton {
        objectName: "connectAnotherButton"
        text: "+ Connect another account"
        textColor: AppTheme.accent
        onClicked: sheet.viewModel.connectAnother()
    }
}
