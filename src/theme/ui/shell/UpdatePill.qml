import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// The rail's tile while an update is available; a tap starts the download.
AbstractButton {
    id: pill
    objectName: "updatePill"
    visible: UpdateSurfaces.hasUpdate
    implicitWidth: visible ? 40 : 0
    implicitHeight: visible ? 40 : 0
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: UpdateSurfaces.pillTooltip
    onClicked: UpdateSurfaces.trigger()
    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: 6
            opacity: pill.hovered ? 0.20 : 0.15
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: AppTheme.primary }
                GradientStop { position: 1; color: AppTheme.secondary }
            }
        }
        FocusRing { control: pill; ringRadius: 6 }
    }
    contentItem: Item {
        SvgIcon { anchors.centerIn: parent; width: 20; height: 20; source: "assets/icons/version.svg"; color: AppTheme.secondary }
        Rectangle {
            x: parent.width - 6 - width; y: 6
            width: 8; height: 8; radius: 4
            color: UpdateSurfaces.mandatory ? AppTheme.secondary : AppTheme.primary
            border.width: 1.5
            border.color: AppTheme.bg
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    RightTooltip { message: UpdateSurfaces.pillTooltip; focusShows: pill.visualFocus }
}
