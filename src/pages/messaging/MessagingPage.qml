import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Chat
import App.Views.Messaging

// "/messaging": one inbox of the direct messages of every connected page, Instagram account and
// WhatsApp number, newest first, narrowed by platform chips; a tile opens its thread.
PageScaffold {
    id: page
    objectName: "messagingPage"
    property var route: ({})
    property alias viewModel: inbox
    title: "Messaging"
    showBack: true

    MessagingViewModel { id: inbox }
    Component.onCompleted: inbox.start()

    // Six rows of a circle beside two bars.
    Component {
        id: skeletonRows
        Column {
            objectName: "messagingSkeleton"
            spacing: 16
            topPadding: 8
            Repeater {
                model: 6
                delegate: Item {
                    width: parent ? parent.width : 0
                    height: 44
                    ShimmerLoader { width: 44; height: 44; circle: true }
                    ShimmerLoader { x: 56; y: 6; width: Math.min(160, parent.width - 56); height: 12; borderRadius: 4 }
                    ShimmerLoader { x: 56; y: 26; width: parent.width - 56; height: 10; borderRadius: 4 }
                }
            }
        }
    }

    // The accounts that did not load (or a member without the right to see them) in place of the
    // page, or every inbox of the chosen platform failing under the chips, which stay so another
    // platform can be picked.
    Component {
        id: errorCard
        Item {
            id: errorBox
            implicitHeight: errorColumn.implicitHeight + 96
            Column {
                id: errorColumn
                objectName: "messagingError"
                anchors.centerIn: parent
                spacing: 12
                SvgIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 32; height: 32
                    source: "assets/icons/ui_warning.svg"
                    color: AppTheme.accent
                }
                // A member without the messaging right: the refusal's heading above its
                // words, and no Retry (the same read would be refused again).
                AppText {
                    objectName: "messagingRefusalTitle"
                    visible: inbox.refused
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: inbox.refusalTitle
                    size: 20
                    weight: 600
                    color: AppTheme.txtPrimary
                }
                AppText {
                    objectName: "messagingErrorText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, errorBox.width - 48)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    text: inbox.errorMessage !== "" ? inbox.errorMessage : inbox.listError
                    color: AppTheme.txtSecondary
                }
                TextActionButton {
                    objectName: "messagingRetry"
                    visible: !inbox.refused
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Retry"
                    textColor: AppTheme.accent
                    onClicked: inbox.refresh()
                }
            }
        }
    }

    Item {
        anchors.fill: parent

        PageIntroCard {
            id: intro
            objectName: "messagingIntro"
            x: 16
            y: 12
            width: parent.width - 32
            cardId: "messaging"
            eyebrow: "Where are your"
            title: "Messages"
            body: "DMs, WhatsApp, email — everything one-to-one in one place."
            example: "the 14 messages waiting for a reply from your supporter base."
        }

        PageStates {
            id: states
            anchors.fill: parent
            anchors.topMargin: intro.shown ? intro.y + intro.height + 8 : 0
            viewModel: inbox
            // The notice over the rows (some inboxes did not load, or a refresh failed): read
            // again what did not come.
            onRetry: inbox.retry()
            skeleton: Component {
                Item {
                    Loader { x: 16; y: 8; width: parent.width - 32; sourceComponent: skeletonRows }
                }
            }
            errorState: errorCard
            content: Component {
                ContextualListView {
                    items: inbox.snapshotItems
                    source: "messaging.list"
                    moduleId: "messaging.list"
                    title: "Messages"
                    envelopeKey: "conversations"
                    summary: inbox.snapshotSummary
                    emptySummary: "No conversations to show."

                    ListView {
                        id: list
                        objectName: "messagingList"
                        anchors.fill: parent
                        clip: true
                        boundsBehavior: Flickable.DragOverBounds
                        readonly property real side: Math.max(16, (width - 920) / 2)
                        // No current row: the view would hand it the keys as the rows of another
                        // chip come in, taking them off the chip that was pressed. The keys go
                        // from row to row by Tab (below), not by the view's arrows.
                        currentIndex: -1
                        onCurrentIndexChanged: if (currentIndex !== -1) currentIndex = -1
                        keyNavigationEnabled: false
                        // Always the rows (none while another state shows): a model set again makes
                        // its first row current, and the view hands a current row the keys.
                        model: inbox.rows
                        // Tab and Shift+Tab go from a conversation to the next one down or up the
                        // list. The toolkit's chain follows the order the tiles were made in, and a
                        // list shown again makes them from the one in view outwards: Tab from the
                        // second conversation then went back to the first.
                        ListRowSteps { id: steps; list: list }
                        header: Column {
                            width: list.width
                            spacing: 12
                            topPadding: 8
                            bottomPadding: 12
                            AppText {
                                x: list.side
                                width: list.width - 2 * list.side
                                text: "Direct messages across your connected accounts"
                                color: AppTheme.txtSecondary
                                wrapMode: Text.Wrap
                            }
                            Flow {
                                objectName: "messagingChips"
                                x: list.side
                                width: list.width - 2 * list.side
                                spacing: 8
                                Repeater {
                                    model: inbox.chips
                                    delegate: AbstractButton {
                                        id: chip
                                        required property var modelData
                                        objectName: "chip_" + modelData.key
                                        readonly property bool selected: inbox.selection === modelData.key
                                        readonly property color tint: selected ? AppTheme.accent : AppTheme.txtSecondary
                                        height: 32
                                        width: chipRow.implicitWidth + 24
                                        focusPolicy: Qt.StrongFocus
                                        Accessible.name: modelData.label
                                        onClicked: inbox.select(modelData.key)
                                        background: Rectangle {
                                            radius: 16
                                            color: chip.selected ? AppTheme.withAlpha(AppTheme.accent, 0.10) : AppTheme.bgCard
                                            border.width: 1
                                            border.color: chip.selected ? AppTheme.withAlpha(AppTheme.accent, 0.40) : AppTheme.bdrLight
                                        }
                                        contentItem: Item {
                                            Row {
                                                id: chipRow
                                                anchors.centerIn: parent
                                                spacing: 6
                                                SvgIcon {
                                                    visible: chip.modelData.icon !== ""
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    width: 14; height: 14
                                                    source: chip.modelData.icon !== "" ? "assets/icons/" + chip.modelData.icon + ".svg" : ""
                                                    color: chip.tint
                                                }
                                                AppText {
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    text: chip.modelData.label
                                                    size: 13
                                                    font.weight: chip.selected ? Font.DemiBold : Font.Normal
                                                    color: chip.tint
                                                }
                                            }
                                        }
                                        FocusRing { control: chip; ringRadius: 16 }
                                    }
                                }
                            }
                            Flow {
                                objectName: "messagingAccounts"
                                visible: inbox.accountRows.count > 0
                                x: list.side
                                width: list.width - 2 * list.side
                                spacing: 6
                                // Rows that come a slice a turn: each slice makes its own chips only.
                                Repeater {
                                    model: inbox.accountRows
                                    delegate: Rectangle {
                                        required property var modelData
                                        height: 26
                                        width: accountRow.implicitWidth + 16
                                        radius: 8
                                        color: AppTheme.bgCard
                                        border.width: 1
                                        border.color: AppTheme.bdrLight
                                        Row {
                                            id: accountRow
                                            anchors.centerIn: parent
                                            spacing: 6
                                            SvgIcon {
                                                anchors.verticalCenter: parent.verticalCenter
                                                width: 12; height: 12
                                                source: "assets/icons/" + modelData.icon + ".svg"
                                                color: AppTheme.txtSecondary
                                            }
                                            AppText { text: modelData.label; size: 12; color: AppTheme.txtPrimary }
                                        }
                                    }
                                }
                            }
                            Loader {
                                x: list.side
                                width: list.width - 2 * list.side
                                active: inbox.listState === "skeleton"
                                visible: active
                                sourceComponent: skeletonRows
                            }
                            Loader {
                                width: list.width
                                active: inbox.listState === "error"
                                visible: active
                                sourceComponent: errorCard
                            }
                            Column {
                                objectName: "messagingPlaceholder"
                                visible: inbox.listState === "comingSoon" || inbox.listState === "empty"
                                width: list.width
                                topPadding: 48
                                spacing: 12
                                SvgIcon {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    width: 48; height: 48
                                    source: "assets/icons/messaging.svg"
                                    color: AppTheme.txtTertiary
                                }
                                AppText {
                                    objectName: "messagingPlaceholderText"
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: inbox.listState === "comingSoon" ? inbox.comingSoonText : "No conversations yet"
                                    color: AppTheme.txtSecondary
                                }
                            }
                        }
                        delegate: ConversationTile {
                            x: list.side
                            width: list.width - 2 * list.side
                            onOpened: (path) => { if (AppScope.router) AppScope.router.push(path) }
                            Keys.onTabPressed: (event) => steps.step(index, 1, event)
                            Keys.onBacktabPressed: (event) => steps.step(index, -1, event)
                            // A tile is made as it nears the view: near the end, the sources' next pages come.
                            Component.onCompleted: inbox.nearEnd(index)
                        }
                        footer: Column {
                            width: list.width
                            // A next page that failed says so here, where the reader stopped.
                            LoadMoreFooter {
                                width: parent.width
                                loading: inbox.isLoadingMore
                                failed: inbox.loadMoreFailed && inbox.hasMore
                                shown: inbox.isLoadingMore || (inbox.loadMoreFailed && inbox.hasMore)
                                onRetry: inbox.loadMore()
                            }
                            Item { width: 1; height: 144 }
                        }
                    }
                    PullToRefresh {
                        target: list
                        refreshing: inbox.loading
                        color: AppTheme.accent
                        onRefresh: inbox.refresh()
                    }
                }
            }
        }
    }
}
