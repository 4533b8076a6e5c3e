import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The top bar's files of the open conversation: a files glyph with the count, hidden while there
// are none; a tap opens a popup listing them (it follows reloads while open), and a file opens in
// the panel as coming from this conversation.
Item {
    id: icon
    property string conversationId: ""
    objectName: files.count > 0 ? "conversationFilesIcon" : "files-icon-empty"
    implicitWidth: files.count > 0 ? button.implicitWidth : 0
    implicitHeight: files.count > 0 ? 32 : 0
    width: implicitWidth
    height: implicitHeight

    ConversationFilesModel {
        id: files
        panel: AppScope.artifactPanel
        conversationId: icon.conversationId
    }

    AbstractButton {
        id: button
        visible: files.count > 0
        implicitWidth: glyphRow.implicitWidth + 16
        height: 32
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        Accessible.name: "Files in this conversation"
        onClicked: popup.open()
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        AppToolTip { visible: button.hovered && !popup.visible; delay: 500; text: "Files in this conversation" }
        background: Rectangle {
            radius: 8
            color: button.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"
            FocusRing { control: button; ringRadius: 8 }
        }
        contentItem: Item {
            Row {
                id: glyphRow
                anchors.centerIn: parent
                spacing: 4
                SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18
                          source: "assets/icons/files.svg"; color: AppTheme.txtSecondary }
                Rectangle {
                    objectName: "filesCountBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(18, countText.implicitWidth + 10)
                    height: 18
                    radius: 9
                    color: AppTheme.accent
                    AppText { id: countText; anchors.centerIn: parent; text: files.count; size: 11; weight: Font.Bold; color: "#FAFAFA" }
                }
            }
        }
    }

    AppPopup {
        id: popup
        objectName: "conversationFilesPopup"
        x: icon.width - width
        y: icon.height + 6
        width: 320
        padding: 8
        background: Rectangle { radius: 12; color: AppTheme.bgCard; border.width: AppTheme.hairline; border.color: AppTheme.bdrLight }
        contentItem: Column {
            spacing: 2
            // Loading: three placeholder rows.
            Repeater {
                model: files.loading ? 3 : 0
                delegate: Item {
                    width: 304; height: 40
                    Rectangle { x: 8; y: 10; width: 20; height: 20; radius: 4; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.5) }
                    Rectangle { x: 36; y: 12; width: 200; height: 8; radius: 4; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.5) }
                    Rectangle { x: 36; y: 24; width: 80; height: 6; radius: 3; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.35) }
                }
            }
            AppText {
                visible: !files.loading && (files.failed || files.count === 0)
                width: 304
                padding: 12
                text: files.failed ? "Couldn't load this conversation's files." : "No files in this conversation yet."
                size: 13
                color: AppTheme.txtSecondary
            }
            Repeater {
                model: files.loading ? [] : files.files
                delegate: AbstractButton {
                    id: fileRow
                    required property var modelData
                    required property int index
                    objectName: "conversationFileRow"
                    width: 304; height: 40
                    focusPolicy: Qt.StrongFocus
                    hoverEnabled: true
                    Accessible.name: modelData.fileName || ""
                    onClicked: { popup.close(); files.open(index) }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    background: Rectangle { radius: 8; color: fileRow.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"
                                            FocusRing { control: fileRow; ringRadius: 8 } }
                    contentItem: Item {
                        SvgIcon { id: kind; x: 8; anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18
                                  source: fileRow.modelData.icon; color: AppTheme.txtSecondary }
                        AppText {
                            anchors { left: kind.right; leftMargin: 10; right: when.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                            text: fileRow.modelData.fileName || ""
                            size: 13
                            color: AppTheme.txtPrimary
                        }
                        AppText { id: when; anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                                  text: fileRow.modelData.boundText; size: 11; color: AppTheme.txtTertiary }
                    }
                }
            }
        }
    }
}
