import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// The conversation column (280 px): recent conversations 25 a page, with new chat, search by
// title, a source filter, refresh and delete. The list and its rules live in the view model.
Rectangle {
    id: root
    objectName: "appSidebar"
    property bool searchOpen: false
    readonly property alias viewModel: vm
    readonly property color selectedColor: AppTheme.isDark ? AppTheme.accent : AppTheme.primary
    implicitWidth: 280
    color: AppTheme.sidebarBackground

    ConversationSidebarViewModel { id: vm; objectName: "sidebarViewModel" }
    Component.onCompleted: vm.load(true)

    // Closing the field under the keyboard (Escape in it, its close icon) hands the keys to the
    // search toggle that opened it, with the ring when the keys were in use: hidden with the focus
    // in it, the field would leave the keys nowhere and the next letters would be lost.
    function closeSearch(byKeys) {
        const hadKeys = search.activeFocus || searchClose.activeFocus
        search.text = ""
        if (vm.query.length > 0)
            vm.clearSearch()
        root.searchOpen = false
        if (hadKeys)
            searchToggle.forceActiveFocus(byKeys ? Qt.TabFocusReason : Qt.MouseFocusReason)
    }
    function confirmDelete(conversationId, title) {
        pendingDelete.conversationId = conversationId
        pendingDelete.target = DialogService.openConfirm("Delete Conversation", "Delete", vm.deleteMessage(title))
    }
    // The open delete question: only a confirmed answer deletes.
    Connections {
        id: pendingDelete
        property string conversationId: ""
        target: null
        ignoreUnknownSignals: true
        function onFinished(result) {
            if (result === true)
                vm.remove(conversationId)
            target = null
        }
    }

    Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: AppTheme.sidebarBorderColor }

    Column {
        id: top
        x: 12; y: 8
        width: parent.width - 24
        spacing: 8
        // The theme's compact field in the height of the row below it, its close icon laid over
        // its end.
        Item {
            visible: root.searchOpen
            width: parent.width; height: visible ? search.height : 0
            ElegantTextField {
                id: search
                objectName: "sidebarSearch"
                width: parent.width
                compact: true
                prefixIcon: "assets/icons/ui_search.svg"
                hint: "Search by title — press Enter"
                restBorderColor: AppTheme.sidebarBorderColor
                restBorderWidth: 1
                // The text may run up to the close icon's button, not under it.
                endInset: searchClose.width + searchClose.anchors.rightMargin - sideInset
                onSubmitted: (text) => vm.submitSearch(text)
                Keys.onEscapePressed: root.closeSearch(true)
            }
            SidebarIconButton {
                id: searchClose
                objectName: "sidebarSearchClose"
                anchors { right: parent.right; rightMargin: 2; verticalCenter: parent.verticalCenter }
                width: 28; height: 28
                iconSource: "assets/icons/ui_close.svg"
                iconSize: 12
                tip: "Clear search"
                onClicked: root.closeSearch(visualFocus)
            }
        }
        Item {
            width: parent.width; height: 32
            AppText { anchors.verticalCenter: parent.verticalCenter; text: "Recents"; size: 11; letterSpacing: 0.8; color: AppTheme.txtTertiary }
            Row {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: 2
                SidebarIconButton {
                    objectName: "newChatButton"
                    iconSource: "assets/icons/ui_sparkles.svg"; iconColor: AppTheme.accent; tip: "New chat"
                    onClicked: {
                        if (AppScope.router)
                            AppScope.router.go("/unified-home")
                        // Already on the landing, nothing is made anew to hand the keys over: they
                        // would stay on this button, and what the user types next would be lost.
                        if (AppScope.composer)
                            AppScope.composer.requestFocus()
                    }
                }
                SidebarIconButton {
                    id: searchToggle
                    objectName: "searchToggle"
                    iconSource: "assets/icons/ui_search.svg"; tip: "Search"
                    iconColor: root.searchOpen ? AppTheme.txtPrimary : AppTheme.txtTertiary
                    fill: root.searchOpen ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08) : "transparent"
                    onClicked: {
                        root.searchOpen = !root.searchOpen
                        if (root.searchOpen) search.forceActiveFocus(); else search.text = ""
                    }
                }
                SidebarIconButton {
                    id: filterButton
                    objectName: "filterButton"
                    iconSource: "assets/icons/filter.svg"; tip: "Filter"
                    iconColor: vm.selectedSources.length > 0 ? AppTheme.primaryText : AppTheme.txtTertiary
                    onClicked: filterMenu.opened ? filterMenu.close() : filterMenu.open()
                    Rectangle {
                        objectName: "filterBadge"
                        visible: vm.selectedSources.length > 0
                        x: parent.width - 12; y: -2
                        width: 14; height: 14; radius: 7; color: AppTheme.primary
                        AppText { anchors.centerIn: parent; text: vm.selectedSources.length; color: "white"; size: 9 }
                    }
                    AppPopup {
                        id: filterMenu
                        objectName: "filterPopup"
                        x: Math.max(8 - filterButton.mapToItem(null, 0, 0).x, filterButton.width - 240)
                        y: filterButton.height + 4
                        width: 240
                        padding: 6
                        rowKeys: true
                        transformOrigin: Popup.TopRight
                        // Each opening starts the keys afresh: not on the row the last opening
                        // toggled (unmarked, a Space would toggle it again), but on the first
                        // control, with its ring, when the keys opened it; opened by a click,
                        // on none, so that Tab starts from the top.
                        property bool _byKeys: false
                        function focusFirst(byKeys) {
                            const reason = byKeys ? Qt.TabFocusReason : Qt.MouseFocusReason
                            if (clearAll.visible) {
                                clearAll.forceActiveFocus(reason)
                                return
                            }
                            const row = sourceRows.itemAt(0)
                            if (row)
                                row.forceActiveFocus(reason)
                        }
                        onAboutToShow: {
                            _byKeys = filterButton.visualFocus
                            contentItem.focus = true
                        }
                        onOpened: if (_byKeys) focusFirst(true)
                        enter: Transition {
                            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120; easing.type: Easing.OutQuad }
                            NumberAnimation { property: "scale"; from: 0.95; to: 1; duration: 120; easing.type: Easing.OutQuad }
                        }
                        background: Rectangle { radius: 10; color: AppTheme.bgCard; border.width: AppTheme.hairline
                                                border.color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.15) }
                        contentItem: Column {
                            spacing: 0
                            Item {
                                visible: vm.selectedSources.length > 0
                                width: parent.width; height: visible ? 36 : 0
                                AppText { x: 8; anchors.verticalCenter: parent.verticalCenter; text: "Active Filters"; weight: Font.DemiBold
                                          size: 13; color: AppTheme.txtTertiary }
                                AbstractButton {
                                    id: clearAll
                                    objectName: "clearAllFilters"
                                    anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                                    width: clearText.implicitWidth + 12; height: 28
                                    focusPolicy: Qt.StrongFocus
                                    // "Clear All" goes with the filters it clears: the keys move on to
                                    // the first row rather than vanish with it.
                                    onClicked: {
                                        const hadKeys = activeFocus
                                        const byKeys = visualFocus
                                        vm.clearSources()
                                        if (hadKeys)
                                            filterMenu.focusFirst(byKeys)
                                    }
                                    background: Item { FocusRing { control: clearAll; ringRadius: 6 } }
                                    contentItem: AppText { id: clearText; text: "Clear All"; weight: Font.DemiBold; size: 13
                                                           horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                                                           color: root.selectedColor }
                                }
                                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 0.5; color: AppTheme.bdrHairline }
                            }
                            Repeater {
                                id: sourceRows
                                model: vm.sourceOptions
                                delegate: AbstractButton {
                                    id: filterItem
                                    required property var modelData
                                    objectName: "filter_" + modelData.source
                                    readonly property bool selected: vm.selectedSources.indexOf(modelData.source) >= 0
                                    width: 228; height: 40
                                    focusPolicy: Qt.StrongFocus
                                    hoverEnabled: true
                                    Accessible.name: modelData.label
                                    onClicked: vm.toggleSource(modelData.source)
                                    background: Rectangle {
                                        radius: 6
                                        color: filterItem.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"
                                        Behavior on color { ColorAnimation { duration: 80 } }
                                        FocusRing { control: filterItem; ringRadius: 6 }
                                    }
                                    contentItem: Item {
                                        SvgIcon { x: 12; anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16
                                                  source: filterItem.modelData.icon
                                                  color: filterItem.selected ? root.selectedColor : AppTheme.txtSecondary }
                                        AppText { x: 38; anchors.verticalCenter: parent.verticalCenter; text: filterItem.modelData.label; size: 14
                                                  weight: filterItem.selected ? Font.Medium : Font.Normal
                                                  color: filterItem.selected ? root.selectedColor : AppTheme.txtPrimary }
                                        SvgIcon { anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                                                  visible: filterItem.selected; width: 14; height: 14
                                                  source: "assets/icons/ui_check.svg"; color: root.selectedColor }
                                    }
                                }
                            }
                        }
                    }
                }
                Item {
                    width: 24; height: 32
                    SidebarIconButton {
                        anchors.centerIn: parent; width: 24; height: 24
                        objectName: "refreshButton"
                        visible: !vm.refreshing
                        iconSource: "assets/icons/ui_refresh.svg"; iconSize: 14; tip: "Refresh"
                        onClicked: vm.refresh()
                    }
                    SpinnerIndicator { anchors.centerIn: parent; width: 16; height: 16; strokeWidth: 1.5; visible: vm.refreshing }
                }
            }
        }
    }

    Column {
        visible: vm.loading
        anchors { top: top.bottom; topMargin: 8; left: parent.left; right: parent.right; margins: 12 }
        spacing: 8
        Repeater { model: 8; delegate: Rectangle { width: parent.width; height: 56; radius: 8; color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) } }
    }
    AppText {
        objectName: "noConversations"
        visible: !vm.loading && vm.rows.count === 0 && !vm.loadFailed
        anchors.centerIn: parent
        text: "No conversations yet"; size: 13; color: AppTheme.txtTertiary
    }
    // Nothing loaded because the list could not be had: said so, with a retry, never as "none".
    FriendlyErrorView {
        objectName: "conversationsFailed"
        visible: !vm.loading && vm.rows.count === 0 && vm.loadFailed
        anchors { top: top.bottom; topMargin: 8; left: parent.left; right: parent.right }
        sideInset: 0
        message: "I couldn't load your conversations just now. Please try again."
        onRetry: vm.refresh()
    }
    ListView {
        id: list
        objectName: "sidebarList"
        visible: !vm.loading && vm.rows.count > 0
        anchors { top: top.bottom; topMargin: 8; left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 8; rightMargin: 9 }
        clip: true
        spacing: 8
        // Rows change one at a time: a reload keeps the place and the row that holds the keys.
        model: vm.rows
        // No current row: a view gives the keys to its current row whenever that changes (a row
        // arrived above it), taking them from the row Tab put them on.
        currentIndex: -1
        onContentYChanged: {
            const max = contentHeight - height
            if (vm.hasMore && !vm.loadingMore && max > 0 && contentY - originY >= 0.8 * max)
                vm.loadMore()
        }
        footer: Item { width: list.width; height: vm.loadingMore ? 36 : 0
                       SpinnerIndicator { anchors.centerIn: parent; width: 20; height: 20; visible: vm.loadingMore } }
        delegate: AbstractButton {
            id: item
            required property var modelData
            required property int index  // its place in the focus chain (ListRowOrder below)
            readonly property bool active: modelData.id === vm.activeConversationId
            objectName: "conversationRow"
            width: list.width
            height: column.implicitHeight  // the column holds its own padding
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            Accessible.name: modelData.title
            onClicked: if (AppScope.router) AppScope.router.go("/conversation/" + encodeURIComponent(modelData.id))
            background: Rectangle {
                radius: 8
                color: item.active ? AppTheme.withAlpha(AppTheme.primary, 0.1) : item.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
                FocusRing { control: item; ringRadius: 8 }
            }
            contentItem: Column {
                id: column
                leftPadding: 14; rightPadding: 14; topPadding: 12; bottomPadding: 12
                spacing: 2
                Item {
                    width: item.width - 28; height: 18
                    AppText { width: parent.width - when.width - 6; text: item.modelData.title; size: 13; elide: Text.ElideRight
                              maximumLineCount: 1; weight: item.active ? Font.DemiBold : Font.Medium; color: AppTheme.txtPrimary }
                    AppText { id: when; anchors.right: parent.right; size: 11; color: AppTheme.txtTertiary
                              text: vm.clock >= 0 ? vm.relativeTime(item.modelData.updatedAt) : "" }
                }
                AppText { visible: text.length > 0; width: item.width - 28; text: item.modelData.lastMessage; size: 12; elide: Text.ElideRight
                          maximumLineCount: 1; color: AppTheme.txtSecondary }
            }
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: (point) => menu.openAt(point.scenePosition)
            }
            Keys.onMenuPressed: menu.openAt(item.mapToItem(null, item.width / 2, item.height / 2))
            CustomPopupMenu {
                id: menu
                items: [{ value: "delete", icon: "assets/icons/ui_close.svg", label: "Delete", textColor: AppTheme.errorText, iconColor: AppTheme.errorText }]
                onChosen: (value) => { if (value === "delete") root.confirmDelete(item.modelData.id, item.modelData.title) }
            }
        }
    }
    // A conversation that arrives above the rows already made (a reload, a chat begun now) is
    // put in its place in the focus chain, so that Tab goes through the rows as they stand.
    ListRowOrder { view: list }
}
