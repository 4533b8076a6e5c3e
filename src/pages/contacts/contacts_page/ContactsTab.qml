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
    readonly property var weights: people ? [3, 3, 3, 2] : [3, 5, 2]
    readonly property var headers: people ? ["Name", "Title / Organization", "Email", "Phone"] : ["Name", "Description", "Members"]
    signal open(string id)
    signal refresh()

    function columnWidth(i, total) {
        let sum = 0
        for (const w of weights) sum += w
        return (total - 56 - 32) * weights[i] / sum
    }

    PageStates {
        anchors.fill: parent
        viewModel: root.tab
        skeleton: skeletonRows
        content: table
        emptyState: emptyView
        // A failed read keeps the rows read before under the kit's notice; a tab that has none
        // shows the failure (or the refusal), never its empty state.
        onRetry: root.tab.showPage(root.tab.page)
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
                            width: root.columnWidth(0, root.width); height: 28
                            Row {
                                spacing: 8
                                ShimmerLoader { width: 28; height: 28; borderRadius: 14 }
                                ShimmerLoader { width: 120; height: 12; borderRadius: 4; anchors.verticalCenter: parent.verticalCenter }
                            }
                        }
                        Item { width: root.columnWidth(1, root.width); height: 10; ShimmerLoader { width: 140; height: 10; borderRadius: 4 } }
                        Item { width: root.columnWidth(2, root.width); height: 10; ShimmerLoader { width: 160; height: 10; borderRadius: 4 } }
                        Item { width: root.columnWidth(3, root.width); height: 10; ShimmerLoader { width: 90; height: 10; borderRadius: 4 } }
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
                height: root.height - footer.height
                clip: true
                model: root.tab.rows
                boundsBehavior: Flickable.DragOverBounds
                PullToRefresh { target: list; onRefresh: root.refresh() }
                keyNavigationEnabled: true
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
                                width: root.columnWidth(index, list.width)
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
                    onClicked: root.open(modelData.id)
                    background: Rectangle {
                        color: row.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : row.index % 2 === 1 ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
                        Rectangle { visible: row.index < list.count - 1; anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.bdrMedium }
                        FocusRing { control: row; ringRadius: 0 }
                    }
                    contentItem: Row {
                        leftPadding: 16
                        Item {
                            width: root.columnWidth(0, list.width)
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
                        MutedCell { width: root.columnWidth(1, list.width); height: row.height; value: root.people ? row.modelData.displayTitle : row.modelData.description }
                        MutedCell { width: root.columnWidth(2, list.width); height: row.height; value: root.people ? row.modelData.email : row.modelData.memberCountText }
                        MutedCell { visible: root.people; width: root.people ? root.columnWidth(3, list.width) : 0; height: row.height; value: root.people ? row.modelData.phone : "" }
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
