import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme
import App.Views.Common

// The bottom sheet that lists the memberships and the own account.
AppPopup {
    id: sheet
    function tintOf(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }
    property var memberships: TeamSwitcher.memberships()
    readonly property string currentLeaderId: AppScope.teamContext ? AppScope.teamContext.currentLeaderId : ""
    readonly property color primary: AppTheme.primary
    readonly property color info: "#0078D4"
    modal: true
    parent: Overlay.overlay
    width: parent ? parent.width : 400
    y: parent ? parent.height - height : 0
    padding: 0
    background: Rectangle { color: "transparent" }
    onAboutToShow: memberships = TeamSwitcher.memberships()

    contentItem: Rectangle {
        implicitHeight: body.implicitHeight + 32
        color: AppTheme.bgCard
        radius: 20
        Column {
            id: body
            x: 20; y: 12
            width: parent.width - 40
            spacing: 12
            Rectangle { width: 36; height: 4; radius: 2; color: AppTheme.bdrNeutral; anchors.horizontalCenter: parent.horizontalCenter }
            Item {
                width: parent.width; height: titleCol.height
                Column {
                    id: titleCol
                    spacing: 4
                    AppText { text: "Switch Team"; size: 18; weight: 600; color: AppTheme.txtPrimary }
                    AppText { text: "Select which leader you want to work with"; size: 13; color: AppTheme.txtSecondary }
                }
                ShellIconButton {
                    objectName: "teamSwitchClose"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    svgAsset: "assets/icons/ui_close.svg"
                    tint: AppTheme.txtSecondary
                    tip: "Close"
                    onClicked: sheet.close()
                }
            }
            ListView {
                width: parent.width
                height: Math.min(contentHeight + 8, (sheet.parent ? sheet.parent.height : 800) * 0.4)
                topMargin: 4; bottomMargin: 4
                clip: true
                spacing: 12
                model: sheet.memberships
                delegate: TeamChoiceCard {
                    required property var modelData
                    required property int index
                    objectName: "teamSwitchChoice_" + index
                    // Room inside the list's clip for the focus ring.
                    x: 4
                    width: ListView.view.width - 8
                    membership: modelData
                    current: modelData.leaderId === sheet.currentLeaderId
                    enabled: !current
                    onClicked: { sheet.close(); TeamSwitcher.switchToTeam(modelData.leaderId) }
                }
            }
            Rectangle { width: parent.width; height: 1; color: sheet.tintOf(AppTheme.bdrNeutral, 0.12) }
            AbstractButton {
                id: personal
                objectName: "teamSwitchPersonal"
                width: parent.width; height: 64
                hoverEnabled: true
                activeFocusOnTab: true
                focusPolicy: Qt.StrongFocus
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                Accessible.role: Accessible.Button
                Accessible.name: "My Personal Account"
                onClicked: { sheet.close(); TeamSwitcher.switchToPersonal() }
                background: Rectangle {
                    radius: 14
                    color: sheet.tintOf(sheet.info, personal.pressed ? 0.10 : personal.hovered ? 0.08 : 0.05)
                    border.color: sheet.tintOf(sheet.info, 0.20)
                    FocusRing { control: personal; ringRadius: 14 }
                }
                contentItem: Item {
                    Row {
                        x: 14 - personal.leftPadding; anchors.verticalCenter: parent.verticalCenter; spacing: 12
                        Rectangle { width: 36; height: 36; radius: 10; color: sheet.tintOf(sheet.info, 0.12)
                            SvgIcon { anchors.centerIn: parent; color: sheet.info; width: 18; height: 18; source: "assets/icons/ui_person.svg" } }
                        Column {
                            spacing: 2
                            AppText { text: "My Personal Account"; color: sheet.info; size: 15; weight: 600 }
                            AppText { text: "Switch to your personal account"; color: AppTheme.txtSecondary; size: 12 }
                        }
                    }
                    SvgIcon { anchors.right: parent.right; anchors.rightMargin: 14 - personal.rightPadding; anchors.verticalCenter: parent.verticalCenter
                        width: 18; height: 18; source: "assets/icons/ui_chevron_right.svg"; color: sheet.info }
                }
            }
        }
    }
}
