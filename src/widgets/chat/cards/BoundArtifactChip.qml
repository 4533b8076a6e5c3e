import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One bound document: its kind icon, its file name (at most 180 px, cut with an ellipsis), "Open"
// and a close mark that detaches it. A tap anywhere but the close mark opens it.
AbstractButton {
    id: chip
    property var artifact: ({})
    property string conversationId: ""
    objectName: "boundArtifactChip"
    height: 34
    implicitWidth: row.implicitWidth + 16
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: artifact.fileName || ""
    onClicked: CardTools.openBound(AppScope.artifactPanel, artifact, conversationId)
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    background: Rectangle {
        radius: 17
        color: AppTheme.withAlpha(AppTheme.txtSecondary, chip.hovered ? 0.14 : 0.08)
        border.width: AppTheme.hairline
        border.color: AppTheme.bdrLight
        FocusRing { control: chip; ringRadius: 17 }
    }
    contentItem: Item {
        Row {
            id: row
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            SvgIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 14; height: 14
                source: CardTools.iconForKind(chip.artifact.kind || "")
                color: AppTheme.txtSecondary
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 180)
                text: chip.artifact.fileName || ""
                size: 13
                color: AppTheme.txtPrimary
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Open"
                size: 12
                weight: Font.Medium
                color: AppTheme.accent
            }
            AbstractButton {
                id: detach
                objectName: "detachBoundArtifact"
                anchors.verticalCenter: parent.verticalCenter
                width: 20; height: 20
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.name: "Detach"
                onClicked: if (AppScope.artifactPanel) AppScope.artifactPanel.unbindFromConversation(chip.conversationId, chip.artifact.artifactId || "")
                AppToolTip { visible: detach.hovered; delay: 400; text: "Detach" }
                background: Rectangle {
                    radius: 10
                    color: detach.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08) : "transparent"
                    FocusRing { control: detach; ringRadius: 10 }
                }
                contentItem: SvgIcon { source: "assets/icons/ui_close.svg"; color: AppTheme.txtTertiary; width: 10; height: 10 }
            }
        }
    }
}
