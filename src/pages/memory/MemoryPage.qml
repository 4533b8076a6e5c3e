import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Dashboard
import App.Views.Memory

// "/profile/memory": what I remember, searched as the user types (after a pause). A capture opens
// "Keep this?", a brief opens to read, a rule opens "Rule details" to edit or forget it.
PageScaffold {
    id: page
    objectName: "memoryPage"
    property var route: ({})
    property alias viewModel: memory
    title: "Memory"
    showBack: true

    MemoryPageViewModel { id: memory }
    Component.onCompleted: memory.start()

    function openRow(kind, row) {
        let sheet = null
        if (kind === "pendingReview") {
            sheet = reviewSheet.createObject(page)
            sheet.model.pendingActionId = row.id
            sheet.model.title = row.title
            sheet.model.capturedText = row.content
            sheet.model.subjectName = ""
        } else if (kind === "brief") {
            sheet = briefSheet.createObject(page, { title: row.title, briefText: row.content })
        } else {
            sheet = ruleSheet.createObject(page, { noteId: row.id, ruleTitle: row.title, ruleContent: row.content })
        }
        sheet.closedWith.connect(function(result) {
            if (result && kind !== "brief")
                memory.refresh()
            sheet.destroy()
        })
        sheet.open()
    }
    Component { id: reviewSheet; MemoryReviewSheet {} }
    Component { id: briefSheet; BriefSheet {} }
    Component { id: ruleSheet; RuleDetailsSheet {} }

    // One band of the body: centred at a readable width on wide windows, and on every window kept
    // the page margin from the pane's edges, so no card, field or header meets the window's edge
    // at narrow widths. The wide gutter still counts from the pane's edge, as 96.
    component PageBand: CenteredOnDesktop {
        x: UiLogic.pageMargin
        width: (parent ? parent.width : 0) - 2 * UiLogic.pageMargin
        maxContentWidth: 1280
        sideInset: 96 - UiLogic.pageMargin
    }

    Column {
        anchors.fill: parent
        // Shown with the content only: not over the first skeleton, never with the error card.
        PageBand {
            id: searchBox
            visible: memory.hasInventory && memory.errorMessage === ""
            height: visible ? search.height + 24 : 0
            ElegantTextField {
                id: search
                objectName: "memorySearch"
                y: 16
                width: parent.width
                hint: "Search what I remember"
                prefixIcon: "assets/icons/ui_search.svg"
                text: memory.searchText
                onEdited: t => memory.searchChanged(t)
            }
        }
        PageStates {
            width: parent.width
            height: parent.height - searchBox.height
            viewModel: memory
            // A reload keeps what was shown; only the first load shows the skeleton.
            skeleton: memory.hasInventory ? contentView : skeletonView
            content: contentView
            emptyState: contentView
            errorState: errorView
        }
    }

    Component {
        id: skeletonView
        Column {
            objectName: "memorySkeleton"
            topPadding: 16
            spacing: 12
            Repeater {
                model: 3
                ShimmerLoader { x: UiLogic.pageMargin; width: parent.width - 2 * UiLogic.pageMargin; height: 56; borderRadius: 8 }
            }
        }
    }

    Component {
        id: errorView
        Item {
            PageBand {
                y: 24
                ElegantCard {
                    objectName: "memoryError"
                    width: parent.width
                    Column {
                        width: parent.width
                        spacing: 12
                        AppText { width: parent.width; text: memory.errorMessage; wrapMode: Text.Wrap; color: AppTheme.txtPrimary }
                        PrimaryButton { objectName: "memoryRetry"; text: "Try again"; onClicked: memory.refresh() }
                    }
                }
            }
        }
    }

    Component {
        id: contentView
        ListView {
            id: list
            objectName: "memoryList"
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            model: memory.sections
            spacing: 8
            footer: Column {
                width: list.width
                PageBand {
                    visible: memory.empty
                    ElegantCard {
                        objectName: "memoryEmpty"
                        width: parent.width
                        Column {
                            width: parent.width
                            spacing: 8
                            SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 40; source: "assets/icons/notes.svg"; color: AppTheme.txtSecondary }
                            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "I haven't gathered much yet."; weight: 600; color: AppTheme.txtPrimary }
                            AppText {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                text: "As you chat with me and I watch your subjects, this will fill up."
                                color: AppTheme.txtSecondary
                            }
                        }
                    }
                }
                Item { width: 1; height: 24 }
            }
            delegate: Column {
                id: section
                required property var modelData
                objectName: "memorySection_" + modelData.key
                width: list.width
                spacing: 8
                PageBand {
                    Column {
                        width: parent.width
                        topPadding: 8
                        AppText { objectName: "sectionTitle"; text: section.modelData.title; weight: 700; size: 16; color: AppTheme.txtPrimary }
                        AppText { width: parent.width; text: section.modelData.subtitle; size: 13; wrapMode: Text.Wrap; color: AppTheme.txtSecondary }
                    }
                }
                Repeater {
                    model: section.modelData.rows
                    PageBand {
                        required property var modelData
                        MemoryRow {
                            width: parent.width
                            note: modelData
                            onTapped: page.openRow(section.modelData.kind, modelData)
                        }
                    }
                }
            }
            PullToRefresh { target: list; refreshing: memory.loading; onRefresh: memory.refresh() }
        }
    }
}
