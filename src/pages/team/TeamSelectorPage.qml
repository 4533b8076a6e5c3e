import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme
import App.Views.Common

// "/team-selector": a member of several teams picks the first team after sign-in.
Rectangle {
    id: page
    property var route: ({})
    color: AppTheme.bg

    // The page's host gives the page itself the focus as it shows it: the page hands it on.
    onActiveFocusChanged: if (activeFocus) takeKeys.restart()

    TeamSelectorViewModel { id: vm; objectName: "teamSelectorViewModel" }
    Component.onCompleted: vm.load()

    Column {
        id: header
        x: 24; y: 24
        width: parent.width - 48
        spacing: 6
        AppText { text: "Select Team"; textStyle: "headlineSmall"; size: 24; weight: 600; color: AppTheme.txtPrimary }
        AppText { text: "Choose which team you want to work with"; size: 14; color: AppTheme.txtSecondary }
    }

    ListView {
        id: list
        objectName: "teamChoices"
        anchors { top: header.bottom; topMargin: 24; left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 24; rightMargin: 24 }
        clip: true
        // Room inside the clip for the focus ring around a card.
        topMargin: 4; bottomMargin: 4
        spacing: 16
        model: vm.memberships
        // The page is there to pick a team: the keyboard starts on the first one, and the arrows
        // move between them as Tab does.
        keyNavigationEnabled: true
        // Later in the turn: the shell's frame takes the focus as it is made, after the page.
        onCountChanged: takeKeys.restart()
        Timer {
            id: takeKeys
            interval: 0
            onTriggered: if (list.count > 0 && !list.activeFocus) { list.currentIndex = 0; list.forceActiveFocus() }
        }
        delegate: TeamChoiceCard {
            required property var modelData
            required property int index
            objectName: "teamChoice_" + index
            x: 4
            width: ListView.view.width - 8
            membership: modelData
            primaryBadge: true
            focus: ListView.isCurrentItem
            onClicked: vm.select(modelData.leaderId)
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 8
        visible: !vm.loading && vm.memberships.length === 0
        SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; color: AppTheme.txtSecondary; width: 36; height: 36; source: "assets/icons/ui_person.svg" }
        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "No Teams Available"; size: 16; color: AppTheme.txtSecondary }
        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "You are not a member of any teams yet"; size: 13; color: AppTheme.txtSecondary }
    }
}
