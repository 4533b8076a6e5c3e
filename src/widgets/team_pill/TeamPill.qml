import QtQuick
import App.Core
import App.Theme

// "Working for: <leader>" — says for whom the user works and opens a switcher when tapped.
Item {
    id: pill
    function tintOf(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }
    signal tapped()
    property bool compact: false
    property bool desktop: false
    property bool hovered: false
    // The widest the pill may be (the bar it sits in sets it): the leader's name, then the
    // "Working for: " label, is cut to fit.
    property real maximumWidth: Infinity
    readonly property var team: AppScope.teamContext
    // Re-read whenever the team context changes.
    readonly property var memberships: team ? (team.availableTeams, team.currentLeaderId, TeamSwitcher.memberships()) : []
    readonly property bool hasTeam: team ? team.hasCurrentTeam : false
    readonly property bool shown: memberships.length > 0 || hasTeam
    implicitWidth: shown ? box.width : 0
    implicitHeight: shown ? box.height : 0
    // Where not even its mark and arrow fit, the pill stands back rather than cover its neighbours.
    visible: shown && maximumWidth >= content.fixedWidth
    // A button to the keyboard too: Tab reaches it, Return, Enter and Space open the switcher.
    activeFocusOnTab: shown
    Keys.onReturnPressed: pill.tapped()
    Keys.onEnterPressed: pill.tapped()
    Keys.onSpacePressed: pill.tapped()
    Accessible.role: Accessible.Button
    Accessible.name: "Working for: " + (pill.hasTeam ? pill.team.currentLeaderName : "yourself")

    Rectangle {
        id: box
        width: Math.min(content.implicitWidth + 20, pill.maximumWidth)
        height: 36
        radius: height / 2
        color: AppTheme.bgCard
        border.width: 1
        border.color: pill.tintOf(AppTheme.bdrNeutral, pill.hovered ? 0.20 : 0.15)
        Behavior on border.color { ColorAnimation { duration: 150 } }
        Row {
            id: content
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            // What the pill holds besides the label and the name: padding, the leading mark,
            // the menu's arrow and the gaps between them.
            readonly property real fixedWidth: 20 + (pill.hasTeam ? 24 : 16) + 8 + (pill.memberships.length >= 2 ? 8 + 16 : 0)
            readonly property real textRoom: Math.max(0, pill.maximumWidth - fixedWidth)
            SvgIcon { visible: !pill.hasTeam; color: AppTheme.txtSecondary; anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/ui_person.svg" }
            // The leader's initial and the menu's arrow are made only while they show.
            Loader {
                active: pill.hasTeam
                visible: active
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: Rectangle {
                    width: 24; height: 24; radius: 12
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: AppTheme.primary }
                        GradientStop { position: 1; color: AppTheme.secondary }
                    }
                    Text { textFormat: Text.PlainText; anchors.centerIn: parent; color: "white"; font.pixelSize: 12; font.weight: Font.DemiBold
                        text: pill.team.currentLeaderName.length > 0 ? pill.team.currentLeaderName.charAt(0).toUpperCase() : "T" }
                }
            }
            Text {
                id: workingFor
                objectName: "teamPillLabel"
                visible: !pill.compact
                text: "Working for: "
                color: AppTheme.txtSecondary; font.pixelSize: 13
                elide: Text.ElideRight
                // Gives way only once the name is down to its first letters.
                width: Math.min(implicitWidth, Math.max(0, content.textRoom - 8 - Math.min(nameText.implicitWidth, 40)))
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                id: nameText
                objectName: "teamPillName"
                textFormat: Text.PlainText
                text: pill.hasTeam ? pill.team.currentLeaderName : "yourself"
                color: AppTheme.txtPrimary; font.pixelSize: 13; font.weight: Font.DemiBold
                elide: Text.ElideRight
                width: Math.max(0, Math.min(implicitWidth, 180, content.textRoom - (workingFor.visible ? workingFor.width + 8 : 0)))
                anchors.verticalCenter: parent.verticalCenter
            }
            Loader {
                active: pill.memberships.length >= 2
                visible: active
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: SvgIcon { width: 16; height: 16; source: "assets/icons/ui_chevron_down.svg"; color: AppTheme.txtSecondary }
            }
        }
        HoverHandler {
            enabled: pill.desktop
            cursorShape: Qt.PointingHandCursor
            onHoveredChanged: pill.hovered = hovered
        }
        TapHandler { onTapped: pill.tapped() }
        FocusRing { control: pill; ringRadius: box.radius }
    }
}
