import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Supporters

// "/my-leaders": the leaders the signed-in user supports; "Edit" opens the edit page over the
// list, which loads again only when the edit page closed with a change.
PageScaffold {
    id: page
    objectName: "myLeadersPage"
    property var route: ({})
    property alias viewModel: leaders
    title: "My Leaders"
    showBack: true
    // The edit page brings its own bar while it is open.
    narrowAppBar: !editLoader.active

    MyLeadersViewModel {
        id: leaders
        onGoRoute: function(location) { if (AppScope.router) AppScope.router.go(location) }
    }
    Component.onCompleted: leaders.load()

    function openEdit(entry) {
        editLoader.entry = entry
        editLoader.active = true
    }

    Column {
        anchors.fill: parent
        visible: !editLoader.active
        PageIntroCard {
            id: intro
            x: 24
            width: parent.width - 48
            cardId: "my-leaders"
            eyebrow: "Who do you"
            title: "Support"
            body: "Leaders you've backed — when they ask you to post / share, you'll see it in your Broadcast Requests."
            example: "the two senior politicians whose campaigns you regularly amplify."
        }
        PageStates {
            width: parent.width
            height: parent.height - intro.height
            viewModel: leaders
            skeleton: skeleton
            content: listView
            emptyState: emptyView
            onRetry: leaders.load()
        }
    }

    Component {
        id: skeleton
        Column {
            objectName: "leadersSkeleton"
            topPadding: 16
            spacing: 12
            Repeater {
                model: 3
                delegate: Row {
                    x: 24
                    spacing: 12
                    ShimmerLoader { width: 44; height: 44; borderRadius: 22 }
                    Column { spacing: 8; ShimmerLoader { width: 160; height: 12; borderRadius: 4 } ShimmerLoader { width: 120; height: 10; borderRadius: 4 } }
                }
            }
        }
    }
    Component {
        id: emptyView
        Flickable {
            id: emptyFlick
            boundsBehavior: Flickable.DragOverBounds
            contentHeight: height + 1
            PullToRefresh { target: emptyFlick; refreshing: leaders.loading; onRefresh: leaders.load() }
            Column {
                objectName: "leadersEmpty"
                width: emptyFlick.width
                topPadding: 60
                spacing: 10
                SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 64; height: 64; source: "assets/icons/crown.svg"; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.3) }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Not supporting anyone yet"; textStyle: "titleMedium"; weight: 600; color: AppTheme.txtPrimary }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Scan a " + leaders.cardName + " to pledge your support to a leader"; color: AppTheme.txtSecondary }
                PrimaryButton { objectName: "scanQr"; anchors.horizontalCenter: parent.horizontalCenter; width: 200; text: "Scan QR Code"; iconSource: "assets/icons/qr_code.svg"; onClicked: leaders.scanQrCode() }
                // The link a leader shared, pasted instead of scanned.
                TextActionButton { objectName: "enterSupportLink"; anchors.horizontalCenter: parent.horizontalCenter; text: "Paste a support link"; onClicked: if (AppScope.router) AppScope.router.push("/support/enter") }
            }
        }
    }
    Component {
        id: listView
        CenteredListView {
            id: list
            objectName: "leadersList"
            spacing: 12
            topMargin: 12
            bottomMargin: 24
            boundsBehavior: Flickable.DragOverBounds
            model: leaders.leaders
            delegate: LeaderCard {
                required property var modelData
                x: list.rowX
                width: list.rowWidth
                leader: modelData
                onAlerts: leaders.openAlerts()
                onEdit: page.openEdit(modelData)
            }
            PullToRefresh { target: list; refreshing: leaders.loading; onRefresh: leaders.load() }
        }
    }

    Loader {
        id: editLoader
        property var entry: ({})
        anchors.fill: parent
        active: false
        sourceComponent: EditSupportPage {
            leaderId: editLoader.entry.leaderId || ""
            leaderName: editLoader.entry.name || ""
            category: editLoader.entry.category || ""
            onClosed: function(value) {
                editLoader.active = false
                leaders.editClosed(value)
            }
        }
    }
}
