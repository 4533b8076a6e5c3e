import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// Every document bound to the conversation, in a dialog (at most 520 by 560): a row each with
// "Open" (which closes the dialog first) and a close mark that detaches it; the list follows the
// panel, so a detached row goes at once and the dialog stays open.
AppPopup {
    id: sheet
    property string conversationId: ""
    readonly property var panel: AppScope.artifactPanel
    // Read again on every change of the bound lists (the revision is only a dependency).
    readonly property var files: panel && conversationId.length > 0 ? boundFiles(panel.boundRevision) : []
    function boundFiles(revision) { return panel.boundList(conversationId) }
    objectName: "boundArtifactsSheet"
    parent: T.Overlay.overlay
    modal: true
    width: Math.min(520, (parent ? parent.width : 520) - 32)
    height: Math.min(560, column.implicitHeight + 32)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    padding: 16
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.25) }
    background: Rectangle { radius: 14; color: AppTheme.bgCard; border.width: AppTheme.hairline; border.color: AppTheme.bdrLight }

    contentItem: Column {
        id: column
        spacing: 10
        Item {
            width: parent.width
            height: 32
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 40
                text: "Documents in this conversation"
                size: 16
                weight: Font.DemiBold
                color: AppTheme.txtPrimary
            }
            AbstractButton {
                id: closeButton
                objectName: "boundSheetClose"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 28; height: 28
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.name: "Close"
                onClicked: sheet.close()
                AppToolTip { visible: closeButton.hovered; text: "Close" }
                background: Rectangle { radius: 14; color: closeButton.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08) : "transparent"
                                        FocusRing { control: closeButton; ringRadius: 14 } }
                contentItem: SvgIcon { source: "assets/icons/ui_close.svg"; color: AppTheme.txtSecondary; width: 12; height: 12 }
            }
        }
        AppText {
            objectName: "boundSheetCount"
            width: parent.width
            text: sheet.files.length + " bound — the agent has these in scope when it responds."
            size: 13
            wrapMode: Text.Wrap
            color: AppTheme.txtSecondary
        }
        AppText {
            width: parent.width
            visible: sheet.files.length === 0
            horizontalAlignment: Text.AlignHCenter
            text: "No documents bound yet."
            size: 13
            color: AppTheme.txtSecondary
            topPadding: 16
            bottomPadding: 16
        }
        ListView {
            id: list
            width: parent.width
            visible: sheet.files.length > 0
            height: Math.min(contentHeight, 440)
            clip: true
            spacing: 4
            model: sheet.files
            delegate: Rectangle {
                id: sheetRow
                required property var modelData
                objectName: "boundSheetRow"
                width: list.width
                height: 52
                radius: 8
                color: rowHover.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : "transparent"
                HoverHandler { id: rowHover }
                SvgIcon {
                    id: kindIcon
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18; height: 18
                    source: CardTools.iconForKind(sheetRow.modelData.kind || "")
                    color: AppTheme.txtSecondary
                }
                Column {
                    anchors { left: kindIcon.right; leftMargin: 10; right: openButton.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    AppText { width: parent.width; text: sheetRow.modelData.fileName || ""; size: 14; color: AppTheme.txtPrimary }
                    AppText {
                        width: parent.width
                        text: (sheetRow.modelData.kind || "") + " · " + (sheetRow.modelData.role || "").toLowerCase()
                        size: 12
                        color: AppTheme.txtSecondary
                    }
                }
                AbstractButton {
                    id: openButton
                    objectName: "boundSheetOpen"
                    anchors { right: detach.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
                    width: openText.implicitWidth + 20; height: 28
                    focusPolicy: Qt.StrongFocus
                    hoverEnabled: true
                    Accessible.name: "Open"
                    onClicked: {
                        sheet.close()
                        CardTools.openBound(AppScope.artifactPanel, sheetRow.modelData, sheet.conversationId)
                    }
                    background: Rectangle { radius: 14; color: AppTheme.withAlpha(AppTheme.accent, openButton.hovered ? 0.18 : 0.1)
                                            FocusRing { control: openButton; ringRadius: 14 } }
                    contentItem: AppText { id: openText; horizontalAlignment: Text.AlignHCenter; text: "Open"; size: 13
                                           weight: Font.Medium; color: AppTheme.accent }
                }
                AbstractButton {
                    id: detach
                    objectName: "boundSheetDetach"
                    anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
                    width: 24; height: 24
                    focusPolicy: Qt.StrongFocus
                    hoverEnabled: true
                    Accessible.name: "Detach"
                    onClicked: if (AppScope.artifactPanel) AppScope.artifactPanel.unbindFromConversation(sheet.conversationId, sheetRow.modelData.artifactId || "")
                    AppToolTip { visible: detach.hovered; delay: 400; text: "Detach" }
                    background: Rectangle { radius: 12; color: detach.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08) : "transparent"
                                            FocusRing { control: detach; ringRadius: 12 } }
                    contentItem: SvgIcon { source: "assets/icons/ui_close.svg"; color: AppTheme.txtTertiary; width: 10; height: 10 }
                }
            }
        }
    }
}
