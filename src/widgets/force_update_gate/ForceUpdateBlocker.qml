import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme
import App.Views

// The full-window blocker ForceUpdateGate shows while the running version is no longer supported:
// the update's notes, its button, and the download's progress and "Restart to update".
Rectangle {
    id: blocker
    objectName: "forceUpdateBlocker"
    color: AppTheme.bg
    MouseArea { anchors.fill: parent; hoverEnabled: true }
    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, box.height + 48)
        clip: true
        Column {
            id: box
            width: Math.min(460, parent.width - 64)
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(24, (blocker.height - height) / 2)
            spacing: 16
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 64; height: 64; radius: 16
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: AppTheme.accent }
                    GradientStop { position: 1; color: "#B85C2E" }
                }
                SvgIcon { anchors.centerIn: parent; width: 28; height: 28; source: "assets/icons/version.svg"; color: "white" }
            }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "A required update is available"
                      color: AppTheme.txtPrimary; size: 20; weight: Font.DemiBold; wrapMode: Text.WordWrap; elide: Text.ElideNone }
            AppText { objectName: "forceUpdateText"; width: parent.width; horizontalAlignment: Text.AlignHCenter
                      text: UpdateSurfaces.blockerText; color: AppTheme.txtSecondary
                      size: 14; wrapMode: Text.WordWrap; elide: Text.ElideNone }
            Rectangle {
                visible: UpdateSurfaces.notes !== ""
                width: parent.width
                height: notesText.implicitHeight + 32
                radius: 12
                color: AppTheme.bgCard
                AppText { id: notesText; x: 16; y: 16; width: parent.width - 32; horizontalAlignment: Text.AlignHCenter
                          text: UpdateSurfaces.notes; wrapMode: Text.WordWrap; elide: Text.ElideNone
                          color: AppTheme.txtPrimary; size: 13 }
            }
            PrimaryButton {
                objectName: "forceUpdateCheck"
                visible: UpdateSurfaces.phase === "idle" || UpdateSurfaces.phase === "installing"
                width: parent.width
                buttonHeight: 44
                text: "Check for Update"
                onClicked: UpdateSurfaces.trigger()
            }
            ElegantCard {
                visible: UpdateSurfaces.cardVisible
                width: parent.width
                elevation: "flat"
                UpdateProgress { objectName: "forceUpdateProgress"; width: box.width - 32; closable: false }
            }
        }
    }
}
