import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A document the assistant produced, under its answer: a kind chip, the document's title, its file
// name (and a note when its link is temporary); an accent border while it is the panel's open
// document; a tap opens it in the panel.
AbstractButton {
    id: card
    property var artifact: ({})
    readonly property var look: CardTools.artifactCard(artifact)
    readonly property var panel: AppScope.artifactPanel
    readonly property bool active: !!panel && panel.isShown && (artifact.artifactId || "").length > 0
                                   && panel.openBackendArtifactId === artifact.artifactId
    objectName: "artifactCard"
    implicitWidth: 420
    implicitHeight: 60
    width: Math.min(implicitWidth, parent ? parent.width : implicitWidth)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: look.title
    onClicked: CardTools.openArtifact(panel, artifact, panel ? panel.activeConversationId : "")
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Item {
        ElegantShadow {
            target: surface
            radius: 10
            shadows: [{ color: Qt.rgba(0, 0, 0, card.hovered ? 0.1 : 0.05), dx: 0, dy: card.hovered ? 3 : 1, blur: card.hovered ? 12 : 6, spread: 0 }]
        }
        Rectangle {
            id: surface
            anchors.fill: parent
            radius: 10
            color: AppTheme.bgCard
            border.width: card.active ? 1.5 : AppTheme.hairline
            border.color: card.active ? AppTheme.accent : AppTheme.bdrHairline
        }
        FocusRing { control: card; ringRadius: 10 }
    }
    contentItem: Item {
        Rectangle {
            id: chip
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 40; height: 40
            radius: 8
            color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.1)
            AppText {
                anchors.centerIn: parent
                text: card.look.kindLabel
                size: 10
                weight: Font.Bold
                color: AppTheme.txtSecondary
            }
        }
        Column {
            anchors { left: chip.right; leftMargin: 12; right: open.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
            spacing: 3
            AppText {
                width: parent.width
                text: card.look.title
                size: 14
                weight: Font.DemiBold
                color: AppTheme.txtPrimary
            }
            Row {
                width: parent.width
                spacing: 6
                Rectangle {
                    id: pill
                    width: Math.min(name.implicitWidth + 12, parent.width * (card.look.temporary ? 0.45 : 1))
                    height: 18
                    radius: 9
                    color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.08)
                    AppText {
                        id: name
                        x: 6
                        width: parent.width - 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.artifact.fileName || ""
                        size: 11
                        color: AppTheme.txtSecondary
                    }
                }
                AppText {
                    objectName: "temporaryLinkNote"
                    visible: card.look.temporary
                    width: parent.width - pill.width - 6
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Temporary link. Open to view or download."
                    size: 11
                    color: AppTheme.txtTertiary
                }
            }
        }
        SvgIcon {
            id: open
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            width: 16; height: 16
            source: "assets/icons/ui_external.svg"
            color: AppTheme.txtTertiary
        }
    }
}
