import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Supporters

// Category II: the leader's supporters, searched by name or e-mail and filtered by status over
// what is loaded (more pages follow the scroll), each removable by ending the relation by a member
// who may manage the supporters.
Item {
    id: tab
    objectName: "supportersTab"
    property color accent: "#6A3D94"
    property alias viewModel: supporters
    signal refreshPage()

    SupportersTabViewModel { id: supporters }
    Component.onCompleted: supporters.load()

    // A tap beside the controls takes the focus from the search.
    MouseArea { anchors.fill: parent; onPressed: function(mouse) { tab.forceActiveFocus(); mouse.accepted = false } }

    Column {
        id: head
        x: 24
        width: tab.width - 48
        spacing: 12
        AppText { text: "Supporters (Category II)"; textStyle: "titleMedium"; weight: 700; color: AppTheme.txtPrimary }
        AppText { width: parent.width; wrapMode: Text.Wrap; text: "Campaign-specific supporters with focused involvement."; color: AppTheme.txtSecondary }
        PageSearchField {
            id: search
            objectName: "associatesSearch"
            width: parent.width
            hintText: "Search supporters..."
            onTextEdited: function(text) { supporters.search = text }
            onCleared: supporters.search = ""
        }
        ListView {
            objectName: "statusChips"
            width: parent.width
            height: 34
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            model: [{ key: "all", label: "All" }, { key: "confirmed", label: "Confirmed" }, { key: "pending", label: "Pending" }, { key: "suspended", label: "Suspended" }]
            delegate: AbstractButton {
                id: chip
                required property var modelData
                readonly property bool selected: supporters.statusFilter === modelData.key
                objectName: "status_" + modelData.key
                height: 32
                width: chipText.implicitWidth + 28
                activeFocusOnTab: true
                Accessible.name: modelData.label
                onClicked: supporters.statusFilter = modelData.key
                background: Rectangle {
                    radius: 16
                    color: chip.selected ? tab.accent : AppTheme.bgSecondary
                    border.width: chip.selected ? 0 : 1
                    border.color: AppTheme.bdrLight
                    FocusRing { control: chip; ringRadius: 16 }
                }
                contentItem: AppText {
                    id: chipText
                    text: chip.modelData.label
                    weight: chip.selected ? 600 : 500
                    color: chip.selected ? "white" : AppTheme.txtSecondary
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }

    PageStates {
        anchors.fill: parent
        anchors.topMargin: head.height + 12
        viewModel: supporters
        skeleton: Component {
            Column {
                objectName: "supportersTabSkeleton"
                spacing: 10
                Repeater { model: 3; delegate: ShimmerLoader { x: 24; width: tab.width - 48; height: 120; borderRadius: 12 } }
            }
        }
        content: supporters.noneShown ? noneShown : list
        emptyState: noneShown
        onRetry: tab.refreshPage()
    }

    Component {
        id: noneShown
        Column {
            objectName: "supportersTabEmpty"
            topPadding: 40
            spacing: 8
            SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 44; height: 44; source: "assets/icons/team.svg"; color: AppTheme.txtTertiary }
            AppText { objectName: "noneTitle"; anchors.horizontalCenter: parent.horizontalCenter; text: supporters.filtered ? "No supporters match your filters" : "No supporters yet"; weight: 600; color: AppTheme.txtPrimary }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: supporters.filtered ? "Try adjusting your search or filters" : "Share your " + supporters.cardName + " to get supporters"; color: AppTheme.txtSecondary }
        }
    }
    Component {
        id: list
        ListView {
            id: listView
            objectName: "associatesList"
            clip: true
            spacing: 10
            bottomMargin: 24
            boundsBehavior: Flickable.DragOverBounds
            model: supporters.shown
            onAtYEndChanged: if (atYEnd) supporters.loadMore()
            PullToRefresh { target: listView; color: tab.accent; onRefresh: tab.refreshPage() }
            // Tab and Shift+Tab go card by card, the cards scrolled away too (the chain of the
            // cards made as they came into view skipped the ones out of sight), through each
            // card's Edit and then its Remove; Shift+Tab into a card lands on its last button.
            ListRowSteps { id: steps; list: listView }
            delegate: Rectangle {
                id: card
                required property var modelData
                required property int index
                objectName: "associate_" + modelData.id
                x: 24
                width: listView.width - 48
                height: cardColumn.implicitHeight + 28
                radius: 12
                color: AppTheme.bgCard
                border.width: AppTheme.hairline
                border.color: AppTheme.bdrLight
                Column {
                    id: cardColumn
                    x: 14; y: 14
                    width: parent.width - 28
                    spacing: 8
                    Row {
                        width: parent.width
                        spacing: 12
                        Rectangle {
                            id: avatar
                            width: 48; height: 48; radius: 24
                            color: AppTheme.withAlpha(tab.accent, 0.14)
                            // The accent itself reads on the light card only: on the dark one it is
                            // lifted until the initials read on their tint.
                            AppText { objectName: "supporterInitials"; anchors.centerIn: parent; text: card.modelData.initials; weight: 700
                                      color: AppTheme.legibleOn(tab.accent, Qt.tint(AppTheme.bgCard, avatar.color)) }
                        }
                        Column {
                            width: parent.width - 48 - 12 - badge.width - 12
                            anchors.verticalCenter: parent.verticalCenter
                            AppText { objectName: "associateName"; width: parent.width; text: card.modelData.name; weight: 600; elide: Text.ElideRight; color: AppTheme.txtPrimary }
                            AppText { width: parent.width; text: card.modelData.email; elide: Text.ElideRight; color: AppTheme.txtSecondary; textStyle: "bodySmall" }
                        }
                        Rectangle {
                            id: badge
                            anchors.verticalCenter: parent.verticalCenter
                            height: 22
                            width: badgeText.implicitWidth + 14
                            radius: 11
                            color: card.modelData.statusBackground !== "" ? card.modelData.statusBackground : AppTheme.bgSecondary
                            AppText { id: badgeText; anchors.centerIn: parent; text: card.modelData.status; size: 11; weight: 600; color: card.modelData.statusText !== "" ? card.modelData.statusText : AppTheme.txtSecondary }
                        }
                    }
                    AppText { objectName: "levelLine"; text: card.modelData.levelLine; color: AppTheme.txtPrimary }
                    AppText { visible: card.modelData.skillsLine !== ""; width: parent.width; wrapMode: Text.Wrap; text: card.modelData.skillsLine; color: AppTheme.txtSecondary }
                    AppText { objectName: "joinedLine"; text: card.modelData.joinedLine; color: AppTheme.txtSecondary; textStyle: "bodySmall" }
                    Row {
                        spacing: 10
                        CleanButton {
                            objectName: "editAssociate"
                            variant: "secondary"
                            text: "Edit"
                            onClicked: supporters.edit(card.modelData.id)
                            Keys.onTabPressed: (event) => steps.step(card.index, 1, event)
                            Keys.onBacktabPressed: (event) => steps.step(card.index, -1, event)
                        }
                        CleanButton {
                            objectName: "removeAssociate"
                            visible: supporters.canManage
                            variant: "destructive"
                            text: "Remove"
                            enabled: !card.rowBusy
                            onClicked: supporters.remove(card.modelData.id)
                            Keys.onTabPressed: (event) => steps.step(card.index, 1, event)
                            Keys.onBacktabPressed: (event) => steps.step(card.index, -1, event)
                        }
                    }
                }
                required property bool rowBusy
            }
        }
    }
}
