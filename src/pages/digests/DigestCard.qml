import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One brief of the history: headphones when it has audio (a news mark otherwise), its name and
// time, two lines of its text, and a chevron. A tap opens it.
AbstractButton {
    id: card
    required property var digest
    implicitHeight: 80
    hoverEnabled: true
    activeFocusOnTab: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: (digest.name || "") + " " + (digest.time || "")
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()
    background: Rectangle {
        radius: 12
        color: AppTheme.bgCard
        border.width: 1
        border.color: card.hovered ? AppTheme.withAlpha(AppTheme.accent, 0.5) : AppTheme.withAlpha(AppTheme.bdrNeutral, 0.15)
        FocusRing { control: card; ringRadius: 12 }
    }
    contentItem: Item {
        Rectangle {
            id: tile
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            radius: 12
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#3B5BDB" }
                GradientStop { position: 1; color: "#7B3FE4" }
            }
            SvgIcon {
                objectName: card.digest.hasAudio ? "headphonesIcon" : "newsIcon"
                anchors.centerIn: parent
                width: 22
                height: 22
                source: card.digest.hasAudio ? "assets/icons/headphones.svg" : "assets/icons/newspaper.svg"
                color: "white"
            }
        }
        Column {
            x: tile.x + tile.width + 14
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - 40
            spacing: 4
            Item {
                width: parent.width
                height: nameText.implicitHeight
                AppText {
                    id: nameText
                    objectName: "digestName"
                    width: parent.width - timeText.implicitWidth - 8
                    text: card.digest.name || ""
                    textStyle: "titleSmall"
                    weight: Font.DemiBold
                    color: AppTheme.txtPrimary
                }
                AppText {
                    id: timeText
                    objectName: "digestTime"
                    anchors.right: parent.right
                    text: card.digest.time || ""
                    textStyle: "labelSmall"
                    color: AppTheme.txtTertiary
                }
            }
            AppText {
                objectName: "digestPreview"
                width: parent.width
                text: card.digest.preview || ""
                textStyle: "bodySmall"
                color: AppTheme.txtSecondary
                wrapMode: Text.Wrap
                maximumLineCount: 2
            }
        }
        SvgIcon {
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            source: "assets/icons/ui_chevron_right.svg"
            color: AppTheme.txtTertiary
        }
    }
}
