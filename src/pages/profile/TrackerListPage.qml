import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Profile

// "/profile/track/:type": the trackers of one type, twenty a page, the next at 80 % of the
// scroll, pulled down to read page 1 again (the list's own pull). News feeds show as news cards, the others as social
// profile cards; a Facebook or Instagram card pushes its tracked page as a page of its own. "Remove" asks
// first; the plus opens the form, and an added tracker reloads the list. A member who may not manage
// the tracked accounts has neither the plus nor "Remove".
AppScaffold {
    id: page
    objectName: "trackerListPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: trackers
    title: trackers.title
    showBack: true
    fullWidth: true
    actions: trackers.canManage ? [addAction] : []

    TrackerListViewModel { id: trackers; type: page.inputs.type || "" }
    Component.onCompleted: trackers.start()

    property int _formSerial: -1
    Connections {
        target: AppScope.router
        function onRouteClosed(serial, result) {
            if (serial !== page._formSerial) return
            page._formSerial = -1
            trackers.formClosed(result === true)
        }
    }
    function openForm() {
        if (AppScope.router)
            page._formSerial = AppScope.router.pushNamed("/profile/track/" + trackers.type + "/add", "tracker-form")
    }
    function openDetail(item) {
        if (AppScope.router)
            AppScope.router.push("/profile/track/" + encodeURIComponent(trackers.type) + "/page", item)
    }

    Component {
        id: addAction
        ShellIconButton { objectName: "addTrackerAction"; iconSize: 20; svgAsset: "assets/icons/ui_plus.svg"; tip: trackers.addTip; Accessible.name: trackers.addTip; onClicked: page.openForm() }
    }

    PaginatedListView {
        id: listView
        objectName: "trackerList"
        anchors.fill: parent
        controller: trackers.list
        loadMoreFailedText: trackers.loadMoreFailedText
        skeletonCount: 5
        skeleton: Component { TrackerItemSkeleton { width: listView.width } }
        emptyState: Component {
            Item {
                objectName: "trackersEmpty"
                Column {
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 48, 360)
                    spacing: 10
                    SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 64; height: 64; opacity: 0.5
                              source: trackers.emptyIcon !== "" ? trackers.emptyIcon : "assets/icons/newspaper.svg"; color: AppTheme.txtTertiary }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: trackers.emptyTitle; textFormat: Text.PlainText; weight: 600; color: AppTheme.txtPrimary }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: trackers.emptyLine
                              textFormat: Text.PlainText; color: AppTheme.txtSecondary }
                }
            }
        }
        delegate: Component {
            Item {
                id: row
                readonly property var item: modelData
                width: parent ? parent.width : listView.rowWidth
                height: cardLoader.height + 12
                opacity: rowBusy ? 0.6 : 1
                Loader {
                    id: cardLoader
                    width: parent.width
                    sourceComponent: trackers.card === "social" ? socialCard : newsCard
                }
                Component {
                    id: newsCard
                    NewsCard { objectName: "newsCard"; width: row.width; tracked: row.item; removable: trackers.canManage; onDeleteRequested: trackers.remove(row.item.trackerId) }
                }
                Component {
                    id: socialCard
                    SocialProfileCard {
                        objectName: "socialCard"
                        width: row.width
                        tracked: row.item
                        platform: trackers.platform
                        removable: trackers.canManage
                        tappable: trackers.opensDetail
                        onTapped: page.openDetail(row.item)
                        onDeleteRequested: trackers.remove(row.item.trackerId)
                    }
                }
            }
        }
    }
}
