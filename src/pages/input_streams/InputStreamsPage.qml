import QtQuick
import App.Core
import App.Theme
import App.Views.Chat
import App.Views.Watching

// "/input-streams[?provider=]": the sources the assistant watches, optionally of one provider,
// loaded 100 at a time as the list scrolls. A card's "Manage" menu pauses, resumes, re-times or
// stops its stream; new sources are asked for in the composer.
PageScaffold {
    id: page
    objectName: "inputStreamsPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: streams
    property string provider: inputs.provider || ""
    title: streams.title
    showBack: true
    actions: streams.canManage ? [addAction] : []

    InputStreamsPageViewModel { id: streams; provider: page.provider }
    Component.onCompleted: streams.start()

    property string _menuStream: ""
    property var expandedIds: ({})
    onProviderChanged: expandedIds = ({})

    Component {
        id: addAction
        ShellIconButton {
            objectName: "watchNewSource"
            iconSize: 20
            svgAsset: "assets/icons/ui_plus.svg"
            tip: "Watch a new source"
            Accessible.name: "Watch a new source"
            onClicked: streams.watchNewSource()
        }
    }

    ElegantPopup {
        id: menu
        objectName: "streamMenu"
        align: "end"
        menuWidth: 220
        onSelected: value => {
            const id = page._menuStream
            if (value === "pause") streams.pause(id)
            else if (value === "resume") streams.resume(id)
            else if (value === "stop") streams.stop(id)
            else if (value === "changeCadence") Qt.callLater(page.openCadence, id)
        }
    }
    // Opened once the menu's click is over, so that its release cannot choose a cadence.
    function openCadence(id) {
        cadence.streamId = id
        cadence.choices = streams.cadenceChoices(id)
        cadence.open()
    }
    CadenceDialog {
        id: cadence
        property string streamId: ""
        onChosen: minutes => streams.changeCadence(streamId, minutes)
    }
    function openMenu(entry, anchor) {
        if ((entry.menu || []).length === 0)
            return
        page._menuStream = entry.id
        menu.items = entry.menu
        menu.anchor = anchor
        menu.open()
    }

    PageStates {
        anchors.fill: parent
        viewModel: streams
        skeleton: skeleton
        content: listView
        emptyState: emptyCard
        errorState: errorCard
        onRetry: streams.reload()
    }

    Component {
        id: skeleton
        Column {
            objectName: "streamsSkeleton"
            topPadding: 16
            spacing: 12
            Repeater {
                model: 5
                delegate: ElegantCard {
                    x: Math.max(24, (page.width - 1280) / 2)
                    width: Math.min(1280, page.width - 48)
                    ShimmerLoader { width: 220; height: 14; borderRadius: 4 }
                    ShimmerLoader { width: 320; height: 10; borderRadius: 4 }
                }
            }
        }
    }
    Component {
        id: errorCard
        Item {
            ElegantCard {
                objectName: "streamsError"
                x: Math.max(24, (parent.width - 560) / 2)
                y: 48
                width: Math.min(560, parent.width - 48)
                spacing: 10
                SvgIcon { width: 32; height: 32; source: "assets/icons/ui_warning.svg"; color: AppTheme.toneColor("warning") }
                AppText { text: "I couldn't load your sources"; textStyle: "headlineSmall"; color: AppTheme.txtPrimary }
                AppText { width: parent.width; wrapMode: Text.Wrap; text: streams.errorMessage || "Something went wrong."; textFormat: Text.PlainText; color: AppTheme.txtSecondary }
                PrimaryButton { objectName: "streamsTryAgain"; text: "Try again"; onClicked: streams.reload() }
            }
        }
    }
    Component {
        id: emptyCard
        Item {
            ElegantCard {
                objectName: "streamsEmpty"
                x: Math.max(24, (parent.width - 560) / 2)
                y: 48
                width: Math.min(560, parent.width - 48)
                spacing: 10
                SvgIcon { width: 32; height: 32; source: "assets/icons/ui_eye.svg"; color: AppTheme.txtSecondary }
                AppText { text: "Not watching anything yet"; textStyle: "headlineSmall"; color: AppTheme.txtPrimary }
                AppText {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: streams.canManage ? "Type below to connect a Twitter feed, news topic, or YouTube channel."
                                            : "The account's owner chooses the sources I watch."
                    color: AppTheme.txtSecondary
                }
                PrimaryButton {
                    objectName: "streamsWatchNew"
                    visible: streams.canManage
                    text: "Watch a new source"
                    onClicked: streams.watchNewSource()
                }
            }
        }
    }
    Component {
        id: listView
        ContextualListView {
            source: "input-streams.list"
            moduleId: "input-streams.list"
            title: "Sources I watch"
            envelopeKey: "sources"
            emptySummary: "Not watching anything yet."
            summary: streams.summary
            items: streams.snapshotItems
            ListView {
                id: list
                objectName: "streamsList"
                anchors.fill: parent
                clip: true
                spacing: 12
                topMargin: 16
                bottomMargin: 24
                boundsBehavior: Flickable.DragOverBounds
                model: streams.list.rows
                onContentYChanged: streams.list.onScroll(contentY - originY, Math.max(0, contentHeight - height))
                delegate: StreamCard {
                    required property var modelData
                    required property bool rowBusy
                    required property int index
                    objectName: "streamCard_" + index
                    x: Math.max(24, (list.width - 1280) / 2)
                    width: Math.min(1280, list.width - 48)
                    entry: modelData
                    busy: rowBusy
                    manageable: streams.canManage
                    expanded: !!page.expandedIds[modelData.id]
                    onTapped: {
                        const next = Object.assign({}, page.expandedIds)
                        if (next[modelData.id]) delete next[modelData.id]
                        else next[modelData.id] = true
                        page.expandedIds = next
                    }
                    onManageRequested: anchor => page.openMenu(modelData, anchor)
                }
                PullToRefresh { target: list; refreshing: streams.loading; onRefresh: streams.reload() }
            }
        }
    }
}
