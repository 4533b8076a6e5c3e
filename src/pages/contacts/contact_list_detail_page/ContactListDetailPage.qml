import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Contacts

// "/contact-lists/:id": the list's header and its members, searchable and paged; a long press
// or "Select all" starts selecting, and a back request then ends the selection, not the page.
AppScaffold {
    id: page
    objectName: "contactListDetailPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: detail
    readonly property var l: detail.list
    title: detail.title
    showBack: true
    backAction: function() {
        if (detail.interceptBack()) return
        if (AppScope.router && AppScope.router.canPop) AppScope.router.pop()
        else if (AppScope.router) AppScope.router.go("/contacts")
    }
    scrollable: false
    actions: detail.selecting ? (detail.busy ? [spinnerAction] : [selectAllAction, clearAction, removeAction])
                              : detail.canChange ? [reloadAction, deleteAction] : [reloadAction]
    floatingActionButton: detail.selecting || !detail.canChange ? null : addButton

    ContactListDetailViewModel {
        id: detail
        onPushRoute: function(location) { if (AppScope.router) AppScope.router.push(location) }
        onClosePage: if (AppScope.router) AppScope.router.pop()
    }
    Component.onCompleted: detail.start(inputs.id || "")
    Keys.onEscapePressed: function(event) { event.accepted = detail.interceptBack() }

    SingleEntityScreenContext {
        id: screenContext
        moduleId: "contact_lists.detail"
        Component.onCompleted: detail.bindScreenContext(screenContext)
    }

    Component { id: spinnerAction; SpinnerIndicator { width: 20; height: 20 } }
    Component { id: reloadAction; TopBarIconButton { objectName: "reloadButton"; active: !detail.loading; svgAsset: "assets/icons/ui_refresh.svg"; tip: "Reload"; onClicked: detail.reload() } }
    Component { id: deleteAction; TopBarIconButton { objectName: "deleteListButton"; active: !detail.loading; svgAsset: "assets/icons/ui_trash.svg"; tip: "Delete list"; onClicked: detail.deleteList() } }
    Component { id: selectAllAction; TopBarIconButton { objectName: "selectAllButton"; svgAsset: "assets/icons/ui_check.svg"; tip: "Select all"; onClicked: detail.selectAllOnPage() } }
    Component { id: clearAction; TopBarIconButton { objectName: "clearSelectionButton"; svgAsset: "assets/icons/ui_close.svg"; tip: "Clear selection"; onClicked: detail.exitSelection() } }
    Component { id: removeAction; TopBarIconButton { objectName: "removeSelectedButton"; svgAsset: "assets/icons/ui_trash.svg"; tip: "Remove selected"; onClicked: detail.removeSelected() } }
    Component {
        id: addButton
        FloatingActionButton {
            objectName: "addMembersButton"
            enabled: !detail.loading
            tip: "Add members"
            onClicked: membersSheet.open()
        }
    }

    PageStates {
        anchors.fill: parent
        viewModel: detail
        skeleton: spinner
        content: body
        onRetry: detail.reload()
    }
    Component { id: spinner; Item { SpinnerIndicator { anchors.centerIn: parent; width: 32; height: 32 } } }

    Component {
        id: body
        Column {
            // Name, Title / Organization, Email, Phone, as on the contacts page: on a narrow table
            // Phone, then Title / Organization give way before the names are cut.
            TableColumns {
                id: memberColumns
                available: list.width - 56 - 32
                weights: [3, 3, 3, 2]
                minimums: [200, 140, 160, 190]
                dropOrder: [3, 1, 2]
            }
            PageSearchField {
                id: search
                objectName: "membersSearch"
                x: 16
                width: parent.width - 32
                hintText: "Search members\u2026"
                // Made again after every full load (the reload action), which keeps the search:
                // the field shows it again rather than standing empty over its matches.
                Component.onCompleted: text = detail.searchText
                onTextEdited: function(text) { detail.searchEdited(text) }
                onCleared: detail.searchCleared()
            }
            ListView {
                id: list
                objectName: "membersTable"
                width: parent.width
                // The room between the search and the page buttons, down to the page's foot.
                height: parent.height - search.height - footer.height
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                PullToRefresh { target: list; onRefresh: detail.showPage(detail.page) }
                model: detail.memberState.loading ? [] : detail.members
                header: Column {
                    width: list.width
                    topPadding: 16
                    spacing: 8
                    Row {
                        x: 16
                        spacing: 12
                        Rectangle { width: 48; height: 48; radius: 24; color: AppTheme.withAlpha(AppTheme.primary, 0.12); SvgIcon { anchors.centerIn: parent; width: 22; height: 22; source: "assets/icons/contacts.svg"; color: AppTheme.primaryText } }
                        Column {
                            AppText { objectName: "listName"; text: page.l.name || ""; size: 20; weight: 700; color: AppTheme.txtPrimary }
                            Row {
                                spacing: 8
                                AppText { objectName: "memberCount"; text: page.l.count || ""; color: AppTheme.txtSecondary }
                                SvgIcon { width: 14; height: 14; anchors.verticalCenter: parent.verticalCenter; source: page.l.isPublic ? "assets/icons/ui_globe.svg" : "assets/icons/ui_lock.svg"; color: AppTheme.txtSecondary }
                            }
                        }
                    }
                    AppText { x: 16; width: list.width - 32; visible: (page.l.description || "") !== ""; text: page.l.description || ""; wrapMode: Text.Wrap; color: AppTheme.txtPrimary }
                    Flow {
                        x: 16; width: list.width - 32; spacing: 6
                        visible: (page.l.tags || []).length > 0
                        Repeater { model: page.l.tags || []; delegate: Rectangle { required property string modelData; width: t.implicitWidth + 16; height: 24; radius: 12; color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06); AppText { id: t; anchors.centerIn: parent; text: modelData; textStyle: "labelSmall"; color: AppTheme.txtPrimary } } }
                    }
                    Rectangle {
                        width: list.width; height: 40; color: AppTheme.bg
                        Row {
                            x: 16; anchors.verticalCenter: parent.verticalCenter
                            Repeater {
                                model: ["Name", "Title / Organization", "Email", "Phone"]
                                delegate: AppText { required property string modelData; required property int index; objectName: "columnHeader"; visible: memberColumns.isShown(index); width: memberColumns.widthOf(index); text: modelData; textStyle: "labelMedium"; weight: 600; color: AppTheme.txtSecondary }
                            }
                        }
                        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.bdrMedium }
                    }
                    SpinnerIndicator { anchors.horizontalCenter: parent.horizontalCenter; visible: detail.memberState.loading; width: 24; height: 24 }
                    AppText { objectName: "noMembers"; anchors.horizontalCenter: parent.horizontalCenter; visible: !detail.memberState.loading && detail.members.length === 0; text: detail.noMembersText; color: AppTheme.txtSecondary; topPadding: 16 }
                }
                // The last row scrolls clear of the floating add button.
                footer: Item { width: list.width; height: page.floatingActionButton ? 80 : 0 }
                delegate: AbstractButton {
                    id: row
                    required property var modelData
                    required property int index
                    readonly property bool isSelected: detail.selected.indexOf(modelData.contactId) >= 0
                    objectName: "member_" + modelData.contactId
                    width: list.width
                    height: 52
                    hoverEnabled: true
                    activeFocusOnTab: true
                    Accessible.name: modelData.name
                    onClicked: detail.selecting ? detail.toggleSelection(modelData.contactId) : detail.openMember(modelData.openId)
                    onPressAndHold: detail.startSelection(modelData.contactId)
                    Keys.onReturnPressed: clicked()
                    Keys.onSpacePressed: detail.startSelection(modelData.contactId)
                    background: Rectangle {
                        color: row.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : row.index % 2 === 1 ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
                        Rectangle { visible: row.index < list.count - 1; anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.bdrMedium }
                        FocusRing { control: row; ringRadius: 0 }
                    }
                    contentItem: Row {
                        leftPadding: 16
                        Item {
                            width: memberColumns.widthOf(0); height: row.height
                            Row {
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 8
                                Rectangle {
                                    width: 28; height: 28; radius: 14
                                    color: detail.selecting ? "transparent" : AppTheme.withAlpha(AppTheme.primary, 0.12)
                                    border.width: detail.selecting ? 2 : 0
                                    border.color: row.isSelected ? AppTheme.primary : AppTheme.txtSecondary
                                    AppText {
                                        anchors.centerIn: parent
                                        objectName: "mark"
                                        visible: !detail.selecting
                                        text: row.modelData.name !== "" ? row.modelData.name.charAt(0).toUpperCase() : "?"
                                        color: AppTheme.primaryText; weight: 600; textStyle: "labelMedium"
                                    }
                                    SvgIcon {
                                        objectName: "selectedMark"
                                        anchors.centerIn: parent
                                        visible: detail.selecting && row.isSelected
                                        width: 16; height: 16
                                        source: "assets/icons/ui_check.svg"
                                        color: AppTheme.primaryText
                                    }
                                }
                                AppText { objectName: "rowName"; width: memberColumns.widthOf(0) - 44; anchors.verticalCenter: parent.verticalCenter; text: row.modelData.name; elide: Text.ElideRight; weight: 500; color: AppTheme.txtPrimary }
                            }
                        }
                        MutedCell { visible: memberColumns.isShown(1); width: memberColumns.widthOf(1); height: row.height; value: row.modelData.displayTitle }
                        MutedCell { visible: memberColumns.isShown(2); width: memberColumns.widthOf(2); height: row.height; value: row.modelData.email }
                        MutedCell { visible: memberColumns.isShown(3); width: memberColumns.widthOf(3); height: row.height; value: row.modelData.phone }
                        Item {
                            width: 56; height: row.height
                            TopBarIconButton { objectName: "removeMember"; anchors.centerIn: parent; visible: !detail.selecting && detail.canChange; svgAsset: "assets/icons/ui_close.svg"; tint: "#D13438"; tip: "Remove from list"; onClicked: detail.removeMember(row.modelData.contactId) }
                            AppText { anchors.centerIn: parent; visible: detail.selecting; text: "\u203A"; color: AppTheme.txtTertiary; size: 18 }
                        }
                    }
                }
            }
            PaginationFooter { id: footer; objectName: "membersFooter"; width: parent.width; currentPage: detail.page; totalPages: detail.totalPages; onPageRequested: function(p) { detail.showPage(p) } }
        }
    }


    AddMembersSheet { id: membersSheet; onChosen: function(ids) { detail.addMembers(ids) } }
}
