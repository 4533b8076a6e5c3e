import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Memory

// "/documents" ("New Documents" with ?filter=recent): the library with its processing status,
// searched and filtered as the user types and picks, each document opened in the side panel (in a
// window too narrow for the panel, in the system's application for it).
PageScaffold {
    id: page
    objectName: "documentsPage"
    property var route: ({})
    property alias viewModel: docs
    title: docs.title
    showBack: true
    actions: search.editorFocused ? [] : []

    DocumentsPageViewModel {
        id: docs
        recentOnly: !!(page.route && page.route.inputs && page.route.inputs.recentOnly)
        panel: AppScope.artifactPanel
    }
    Component.onCompleted: docs.start()

    // The side room of the filter bar and the list: 96 on each side, as on any wide page, while
    // the search keeps `searchMinWidth` beside the two menus; on a narrower page (a 900 px window
    // with the document panel open leaves about 400) it gives way first, so the cards and the
    // search are not squeezed to a strip between empty margins. Where even the full width cannot
    // hold the search at that width beside the menus, the search takes a line of its own above them.
    readonly property real searchMinWidth: 240
    readonly property real menusWidth: formatButton.width + statusButton.width + 16
    // The bar keeps the list's 16 px from the page's edges, so its card lines up with the rows
    // below and its rounded ends never meet the edge of a narrow page.
    readonly property real barInset: 16
    readonly property real sideRoom: Math.max(0, Math.min(96, (width - 2 * barInset - 24 - menusWidth - searchMinWidth) / 2))
    readonly property bool searchOnItsOwnLine: width - 2 * barInset - 24 - menusWidth < searchMinWidth


    MouseArea {
        anchors.fill: parent
        onPressed: mouse => { page.forceActiveFocus(); mouse.accepted = false }
    }
    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            width: parent.width
            cardId: "documents"
            eyebrow: "What are your"
            title: "Documents"
            body: "Files you've uploaded or I've drafted for you. Search the contents from here."
            example: "the party manifesto draft, last quarter's P&L spreadsheet, the candidate's CV."
        }
        CenteredOnDesktop {
            id: bar
            x: page.barInset
            width: parent.width - 2 * page.barInset
            height: filterBar.implicitHeight + 16
            maxContentWidth: 1280
            sideInset: page.sideRoom
            ElegantFilterBar {
                id: filterBar
                objectName: "documentsFilterBar"
                y: 8
                width: parent.width
                Flow {
                    width: filterBar.width - 24
                    spacing: 8
                    Item {
                        width: page.searchOnItsOwnLine ? parent.width : parent.width - page.menusWidth
                        height: search.height
                        ElegantTextField {
                            id: search
                            objectName: "documentsSearch"
                            width: parent.width
                            hint: "Search documents..."
                            prefixIcon: "assets/icons/ui_search.svg"
                            text: docs.searchText
                            onEdited: t => docs.setSearchText(t)
                        }
                        ShellIconButton {
                            objectName: "clearSearch"
                            anchors.right: search.right
                            anchors.rightMargin: 8
                            anchors.verticalCenter: search.verticalCenter
                            visible: docs.searchText.length > 0
                            svgAsset: "assets/icons/ui_close.svg"
                            tip: "Clear"
                            // The button goes with the text it clears: the keys go back to the
                            // field, where the next search is typed, instead of staying on a
                            // hidden button that takes no typing.
                            onClicked: {
                                search.text = ""
                                docs.setSearchText("")
                                search.editorItem.forceActiveFocus()
                            }
                        }
                    }
                    ElegantDropdownButton {
                        id: formatButton
                        objectName: "formatFilter"
                        label: docs.formatLabel
                        onClicked: { formatMenu.anchor = formatButton; formatMenu.open() }
                    }
                    ElegantDropdownButton {
                        id: statusButton
                        objectName: "statusFilter"
                        label: docs.statusLabel
                        onClicked: { statusMenu.anchor = statusButton; statusMenu.open() }
                    }
                }
            }
        }
        PageStates {
            id: listStates
            width: parent.width
            height: parent.height - bar.height - (intro.shown ? intro.height : 0)
            viewModel: docs
            skeleton: skeletonView
            content: listView
            emptyState: emptyView
            errorState: errorView
        }
    }
    ElegantPopup {
        id: formatMenu
        objectName: "formatMenu"
        align: "end"
        menuWidth: 200
        dismissOnSelect: false
        items: docs.formatMenu
        onSelected: value => docs.toggleFormat(value)
    }
    ElegantPopup {
        id: statusMenu
        objectName: "statusMenu"
        align: "end"
        menuWidth: 200
        items: docs.statusMenu
        onSelected: value => docs.chooseStatus(value)
    }

    Component {
        id: skeletonView
        Column {
            objectName: "documentsSkeleton"
            topPadding: 8
            spacing: 12
            Repeater {
                model: 6
                CenteredOnDesktop {
                    width: listStates.width
                    maxContentWidth: 1280
                    sideInset: page.sideRoom
                    CleanContainer {
                        width: parent.width
                        padding: 16
                        Column {
                            width: parent.width
                            spacing: 8
                            ShimmerLoader { width: parent.width; height: 14; borderRadius: 4 }
                            ShimmerLoader { width: parent.width; height: 12; borderRadius: 4 }
                            ShimmerLoader { width: (page.Window.window ? page.Window.window.width : 600) * 0.7; height: 12; borderRadius: 4 }
                            Row { spacing: 8; ShimmerLoader { width: 56; height: 18; borderRadius: 9 } ShimmerLoader { width: 40; height: 12; borderRadius: 4 } }
                        }
                    }
                }
            }
        }
    }
    Component {
        id: emptyView
        Column {
            objectName: "documentsEmpty"
            spacing: 10
            topPadding: 48
            SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 80; height: 80; source: "assets/icons/ui_document.svg"; color: AppTheme.txtSecondary }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: docs.emptyTitle; weight: 600; size: 17; color: AppTheme.txtPrimary }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: docs.emptyText; color: AppTheme.txtSecondary }
        }
    }
    Component {
        id: errorView
        FriendlyErrorView {
            objectName: "documentsError"
            message: docs.errorMessage
            onRetry: docs.refresh()
        }
    }
    Component {
        id: listView
        CenteredListView {
            id: list
            objectName: "documentsList"
            clip: true
            spacing: 10
            maxContentWidth: 1280
            sideInset: page.sideRoom
            model: docs.documents
            // The card Tabbed onto shows whole with its ring; the view's own follow of its current
            // row would put the first card's top at the view's clipped edge, over its top margin.
            FocusFollower { flickable: list; margin: 12 }
            // Tab and Shift+Tab go a card at a time in the list's order: the cards made again as
            // they scroll back into view no longer stand in that order in the focus chain, where
            // Shift+Tab from a card far down jumped to one at the top.
            ListRowSteps { id: steps; list: list }
            delegate: Item {
                required property var modelData
                required property int index
                width: list.width
                height: card.height
                DocumentCard {
                    id: card
                    x: list.rowX
                    width: list.rowWidth
                    height: implicitHeight
                    document: parent.modelData
                    onTapped: docs.open(parent.modelData.id)
                    Keys.onTabPressed: (event) => steps.step(parent.index, 1, event)
                    Keys.onBacktabPressed: (event) => steps.step(parent.index, -1, event)
                }
            }
            PullToRefresh { target: list; refreshing: docs.loading; onRefresh: docs.refresh() }
        }
    }
}
