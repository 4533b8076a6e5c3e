import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Contacts

// One tab of the contacts page: its skeleton, empty state, failure, or the paged table with the
// page footer; pulling the table down refreshes both tabs.
Item {
    id: root
    property ContactsTabViewModel tab
    readonly property bool people: tab && tab.kind === "people"
    // Column weights: Name, Title / Organization, Email, Phone (people); Name, Description, Members.
    // On a narrow table Phone, then Title / Organization give way (the Description on the lists)
    // before the names are cut.
    readonly property var headers: people ? ["Name", "Title / Organization", "Email", "Phone"] : ["Name", "Description", "Members"]
    signal open(string id)
    signal refresh()

    TableColumns {
        id: columns
        available: root.width - 56 - 32
        weights: root.people ? [3, 3, 3, 2] : [3, 5, 2]
        minimums: root.people ? [200, 140, 160, 190] : [240, 140, 110]
        dropOrder: root.people ? [3, 1, 2] : [1, 2]
    }
    function columnWidth(i) { return columns.widthOf(i) }
    function columnShown(i) { return columns.isShown(i) }

    PageStates {
        anchors.fill: parent
        viewModel: root.tab
        skeleton: skeletonRows
        content: table
        emptyState: emptyView
        // A failed read keeps the rows read before under the kit's notice; a tab that has none
        // shows the failure (or the refusal), never its empty state.
        onRetry: root.tab.retry()
    }

    Component {
        id: skeletonRows
        Column {
            objectName: "contactsSkeleton"
            Repeater {
                model: 8
                delegate: Rectangle {
                    required property int index
                    width: root.width
                    height: 52
                    color: index % 2 === 1 ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
                    Row {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        Item {
                            width: root.columnWidth(0); height: 28
                            Row {
                                spacing: 8
                                ShimmerLoader { width: 28; height: 28; borderRadius: 14 }
                                ShimmerLoader { width: 120; height: 12; borderRadius: 4; anchors.verticalCenter: parent.verticalCenter }
                            }
                        }
                        Item { visible: root.columnShown(1); width: root.columnWidth(1); height: 10; ShimmerLoader { width: Math.min(140, parent.width - 12); height: 10; borderRadius: 4 } }
                        Item { visible: root.columnShown(2); width: root.columnWidth(2); height: 10; ShimmerLoader { width: Math.min(160, parent.width - 12); height: 10; borderRadius: 4 } }
                        Item { visible: root.columnShown(3); width: root.columnWidth(3); height: 10; ShimmerLoader { width: Math.min(90, parent.width - 12); height: 10; borderRadius: 4 } }
                    }
                }
            }
        }
    }

    Component {
        id: emptyView
        Column {
            objectName: "contactsEmpty"
            spacing: 8
            topPadding: 64
            width: root.width
            SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 64; height: 64; source: "assets/icons/contacts.svg"; color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.5) }
            AppText { objectName: "emptyTitle"; anchors.horizontalCenter: parent.horizontalCenter; text: root.tab.emptyTitle; textStyle: "bodyLarge"; weight: 600; color: AppTheme.txtPrimary }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: root.tab.emptyText; color: AppTheme.txtSecondary; horizontalAlignment: Text.AlignHCenter }
        }
    }

    Component {
        id: table
        Column {
            ListView {
                id: list
                objectName: root.people ? "peopleTable" : "listsTable"
                width: root.width
                // What the page's states leave to the table (less a notice above it), less the footer.
                height: parent.height - footer.height
                clip: true
                model: root.tab.rows
                boundsBehavior: Flickable.DragOverBounds
                PullToRefresh { target: list; onRefresh: root.refresh() }
                keyNavigationEnabled: true
                // Tab and Shift+Tab go row by row, the rows scrolled away too.
                ListRowSteps { id: steps; list: list }
                header: Rectangle {
                    width: list.width
                    height: 40
                    color: AppTheme.bg
                    Row {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        Repeater {
                            model: root.headers
                            delegate: AppText {
                                required property string modelData
                                required property int index
                                objectName: "columnHeader"
                                visible: root.columnShown(index)
                                width: root.columnWidth(index)
                                text: modelData
                                textStyle: "labelMedium"
                                weight: 600
                                color: AppTheme.txtSecondary
                            }
                        }
                    }
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.bdrMedium }
                }
                delegate: AbstractButton {
                    id: row
                    required property var modelData
                    required property int index
                    objectName: "row_" + modelData.id
                    width: list.width
                    height: 52
                    hoverEnabled: true
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.name
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    Keys.onTabPressed: (event) => steps.step(index, 1, event)
                    Keys.onBacktabPressed: (event) => steps.step(index, -1, event)
                    onClicked: root.open(modelData.id)
                    background: Rectangle {
                        color: row.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : row.index % 2 === 1 ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
                        Rectangle { visible: row.index < list.count - 1; anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.bdrMedium }
                        FocusRing { control: row; ringRadius: 0 }
                    }
                    contentItem: Row {
                        leftPadding: 16
                        Item {
                            width: root.columnWidth(0)
                            height: row.height
                            Row {
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 8
                                width: parent.width - 8
                                Rectangle {
                                    width: 28; height: 28; radius: 14
                                    color: AppTheme.withAlpha(AppTheme.primary, 0.12)
                                    AppText { anchors.centerIn: parent; visible: root.people; text: row.modelData.initial || ""; weight: 600; color: AppTheme.primaryText; textStyle: "labelMedium" }
                                    SvgIcon { anchors.centerIn: parent; visible: !root.people; width: 14; height: 14; source: "assets/icons/contacts.svg"; color: AppTheme.primaryText }
                                }
                                AppText {
                                    objectName: "rowName"
                                    width: parent.width - 36
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: row.modelData.name
                                    elide: Text.ElideRight
                                    weight: 500
                                    color: AppTheme.txtPrimary
                                    AppToolTip { visible: nameHover.hovered && row.modelData.name !== ""; delay: 500; text: row.modelData.name }
                                    HoverHandler { id: nameHover }
                                }
                            }
                        }
                        MutedCell { visible: root.columnShown(1); width: root.columnWidth(1); height: row.height; value: root.people ? row.modelData.displayTitle : row.modelData.description }
                        MutedCell { visible: root.columnShown(2); width: root.columnWidth(2); height: row.height; value: root.people ? row.modelData.email : row.modelData.memberCountText }
                        MutedCell { visible: root.people && root.columnShown(3); width: root.columnWidth(3); height: row.height; value: root.people ? row.modelData.phone : "" }
                        Row {
                            width: 56
                            height: row.height
                            spacing: 8
                            SvgIcon { anchors.verticalCenter: parent.verticalCenter; objectName: "visibility"; width: 14; height: 14; source: row.modelData.isPublic ? "assets/icons/ui_globe.svg" : "assets/icons/ui_lock.svg"; color: AppTheme.txtSecondary; Accessible.name: row.modelData.isPublic ? "Public" : "Private" }
                            AppText { anchors.verticalCenter: parent.verticalCenter; text: "\u203A"; color: AppTheme.txtTertiary; size: 18 }
                        }
                    }
                }
            }
            PaginationFooter {
                id: footer
                objectName: "contactsFooter"
                width: root.width
                currentPage: root.tab.page
                totalPages: root.tab.totalPages
                onPageRequested: function(p) { root.tab.showPage(p) }
            }
        }
    }
}
