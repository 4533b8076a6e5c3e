import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// The body of an update's download: its state, the bar and percentage while downloading,
// "Restart to update" when ready, the failure with "Try again". Shown by the shell's progress card
// and inside the force-update blocker, so a blocked user can finish the update from there.
Column {
    id: body
    property bool closable: true
    spacing: 12

    Row {
        width: parent.width
        spacing: 10
        SvgIcon { width: 20; height: 20; source: UpdateSurfaces.monogramAsset; color: AppTheme.accent; anchors.verticalCenter: parent.verticalCenter }
        Text {
            textFormat: Text.PlainText
            objectName: "updateCardTitle"
            width: parent.width - 30 - (close.visible ? 26 : 0)
            anchors.verticalCenter: parent.verticalCenter
            text: UpdateSurfaces.cardTitle
            elide: Text.ElideRight
            color: AppTheme.txtPrimary
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
        ShellIconButton {
            id: close
            objectName: "updateCardClose"
            visible: body.closable && UpdateSurfaces.phase !== "downloading"
            width: 24; height: 24
            svgAsset: "assets/icons/ui_close.svg"
            iconSize: 12
            tint: AppTheme.txtSecondary
            tip: "Dismiss"
            onClicked: UpdateSurfaces.dismiss()
        }
    }
    Column {
        visible: UpdateSurfaces.phase === "downloading"
        width: parent.width
        spacing: 6
        Rectangle {
            width: parent.width; height: 4; radius: 2
            color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.15)
            Rectangle {
                height: parent.height; radius: 2
                width: parent.width * Math.max(0, Math.min(1, UpdateSurfaces.fraction))
                Behavior on width { NumberAnimation { duration: 100 } }
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: AppTheme.accent }
                    GradientStop { position: 1; color: "#B85C2E" }
                }
            }
        }
        Text { textFormat: Text.PlainText; objectName: "updatePercent"; text: UpdateSurfaces.percent + "%"; color: AppTheme.txtSecondary; font.pixelSize: 12 }
    }
    Text {
        visible: UpdateSurfaces.phase === "readyToInstall"
        text: "Restart to finish updating."
        color: AppTheme.txtSecondary
        font.pixelSize: 13
    }
    Text {
        visible: UpdateSurfaces.phase === "error"
        width: parent.width
        wrapMode: Text.WordWrap
        text: UpdateSurfaces.errorText
        textFormat: Text.PlainText
        color: AppTheme.txtSecondary
        font.pixelSize: 13
    }
    PrimaryButton {
        objectName: "updateRestart"
        visible: UpdateSurfaces.phase === "readyToInstall"
        text: "Restart to update"
        onClicked: UpdateSurfaces.restart()
    }
    PrimaryButton {
        objectName: "updateRetry"
        visible: UpdateSurfaces.phase === "error"
        text: "Try again"
        onClicked: UpdateSurfaces.install()
    }
}
