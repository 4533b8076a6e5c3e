import QtQuick
import App.Core
import App.Theme
import App.Views.Dev

// "Rendering as:" and the current persona, with its person or business glyph; a tap opens the
// persona menu under it.
LabTappable {
    id: pill
    property var persona: ({})
    objectName: "personaPill"
    Accessible.name: "Rendering as: " + (persona.label || "")
    implicitWidth: row.implicitWidth + 20
    implicitHeight: 36
    ringRadius: height / 2

    ElegantShadow {
        target: surface
        radius: surface.radius
        shadows: AppTheme.isDark ? [] : [{ color: Qt.rgba(0, 0, 0, 0.04), dx: 0, dy: 1, blur: 4, spread: 0 }]
    }
    Rectangle {
        id: surface
        anchors.fill: parent
        radius: height / 2
        color: AppTheme.bgCard
        border.width: 0.6
        border.color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.18)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Rectangle {
            width: 22
            height: 22
            radius: 11
            anchors.verticalCenter: parent.verticalCenter
            color: AppTheme.withAlpha("#D97548", 0.12)
            SvgIcon {
                objectName: "personaGlyph"
                anchors.centerIn: parent
                width: 12
                height: 12
                source: LabFixtures.personaGlyph(pill.persona.isIndividual !== false)
                color: "#B85C2E"
            }
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Rendering as:"
            size: 11
            weight: Font.DemiBold
            color: AppTheme.txtTertiary
        }
        AppText {
            objectName: "personaLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: pill.persona.label || ""
            size: 13
            weight: Font.Bold
            color: AppTheme.txtPrimary
        }
        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            source: "assets/icons/ui_chevron_down.svg"
            color: AppTheme.txtSecondary
        }
    }
}
