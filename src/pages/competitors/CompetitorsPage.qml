import QtQuick
import App.Core
import App.Theme
import App.Views.Watching

// "/profile/competitors": one card per competitor person, two columns from 720 px. A card opens
// the person; its bin removes the person with every tracked account; "Add competitor" opens the
// dialog in which several channels are filled in at once. A member who may not manage competitors
// reads them without "Add competitor" or a bin.
PageScaffold {
    id: page
    objectName: "competitorsPage"
    property var route: ({})
    property alias viewModel: competitors
    title: "Competitors"
    showBack: true
    actions: competitors.canManage ? [addAction] : []

    CompetitorsPageViewModel {
        id: competitors
        onPushRoute: location => { if (AppScope.router) AppScope.router.push(location) }
    }
    Component.onCompleted: competitors.start()

    function openAdd() {
        if (!competitors.canManage) return
        const dialog = addDialog.createObject(page)
        dialog.added.connect(competitors.reload)
        dialog.answered.connect(function() { dialog.destroy() })
        dialog.open()
    }
    Component { id: addDialog; CompetitorAddDialog {} }

    Component {
        id: addAction
        ShellIconButton {
            objectName: "addCompetitor"
            iconSize: 20
            svgAsset: "assets/icons/ui_plus.svg"
            tip: "Add competitor"
            Accessible.name: "Add competitor"
            onClicked: page.openAdd()
        }
    }

    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            width: parent.width
            cardId: "profile.competitors"
            eyebrow: "Who are"
            title: "Competitors"
            body: "The people, brands, or candidates I should watch on your behalf."
            example: "the two opponents in your race, OR the three clothing shops on your street."
        }
        PageStates {
            width: parent.width
            height: parent.height - (intro.shown ? intro.height : 0)
            viewModel: competitors
            skeleton: Component { Item { SpinnerIndicator { anchors.centerIn: parent } } }
            content: grid
            emptyState: emptyView
            errorState: errorView
            onRetry: competitors.reload()
        }
    }

    Component {
        id: emptyView
        Column {
            objectName: "competitorsEmpty"
            topPadding: 48
            spacing: 8
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "No competitors added yet"; color: AppTheme.txtSecondary }
            TextActionButton {
                objectName: "emptyAddCompetitor"
                visible: competitors.canManage
                anchors.horizontalCenter: parent.horizontalCenter
                text: "+ Add competitor"
                textColor: AppTheme.accent
                onClicked: page.openAdd()
            }
        }
    }
    Component {
        id: errorView
        FriendlyErrorView {
            objectName: "competitorsError"
            title: "Something went wrong"
            message: competitors.errorMessage
            onRetry: competitors.reload()
        }
    }
    Component {
        id: grid
        GridView {
            id: cards
            objectName: "competitorsGrid"
            readonly property real inner: Math.min(1280, width - 48)
            readonly property bool twoColumns: inner >= 720
            clip: true
            leftMargin: Math.max(24, (width - 1280) / 2)
            topMargin: 16
            bottomMargin: 24
            cellWidth: twoColumns ? (inner + 16) / 2 : inner + 16
            cellHeight: 168
            model: competitors.rows
            delegate: Item {
                id: cell
                required property var modelData
                required property bool rowBusy
                required property int index
                width: cards.cellWidth
                height: cards.cellHeight
                CompetitorCard {
                    objectName: "competitorCard_" + cell.index
                    width: cards.twoColumns ? (cards.inner - 16) / 2 : cards.inner
                    entry: cell.modelData
                    busy: cell.rowBusy
                    removable: competitors.canManage
                    onOpenRequested: competitors.open(cell.modelData.competitorUserId)
                    onRemoveRequested: competitors.remove(cell.modelData.competitorUserId)
                }
            }
        }
    }
}
