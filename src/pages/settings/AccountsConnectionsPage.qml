import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// "/settings/accounts": the connector catalogue by function or by provider, each connector with
// its state and actions; two-column cards from 840 px, rows in one card per section below.
PageScaffold {
    id: page
    objectName: "accountsConnectionsPage"
    property var route: ({})
    property alias viewModel: accounts
    property alias manageViewModel: manage
    title: "Accounts & Connections"
    showBack: true

    readonly property bool wide: width >= 840

    AccountsConnectionsViewModel { id: accounts }
    ManageAccountsViewModel {
        id: manage
        onCloseRequested: manageSheet.close()
        onConnectionsChanged: accounts.reload()
        onConnectAnotherRequested: (provider, product) => accounts.connectProduct(provider, product)
    }
    Component.onCompleted: accounts.start()

    // A disconnect takes the button it was pressed on away (the card turns busy, then comes back
    // with Connect): the keys would be left with nothing. They go to that card's first button once
    // it shows again, unless they have gone somewhere else meanwhile.
    property string keysBackTo: ""
    function disconnect(key) {
        keysBackTo = key
        accounts.disconnectItem(key)
    }
    function holds(item, ancestor) {
        for (let it = item; it; it = it.parent)
            if (it === ancestor)
                return true
        return false
    }
    function actionsShownOn(tile) {
        if (keysBackTo.length === 0 || tile.card.key !== keysBackTo || !Window.window)
            return
        // Fallen back to a scope around the card (the page's, the window's): still the card's.
        const focused = Window.window.activeFocusItem
        if (focused && !holds(tile, focused))
            return
        keysBackTo = ""
        tile.takeKeys()
    }

    function openManageSheet(key) {
        manage.open(accounts.manageSheetFor(key))
        manageSheet.open()
    }

    ManageAccountsSheet {
        id: manageSheet
        viewModel: manage
    }

    Flickable {
        id: scroller
        objectName: "accountsScroller"
        anchors.fill: parent
        contentHeight: body.y + body.implicitHeight + (page.wide ? 48 : 32)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: body
            x: page.wide ? 40 : 16
            y: page.wide ? 36 : 16
            width: Math.min(scroller.width - 2 * x, 1280)
            spacing: 20

            Column {
                width: parent.width
                spacing: 4
                AppText {
                    text: "Connected Accounts"
                    size: page.wide ? 16 : 18
                    weight: 700
                    color: AppTheme.txtPrimary
                }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: page.wide ? "Link your social media and external accounts to enhance your experience"
                                    : "Link your social media and external accounts"
                    color: AppTheme.txtSecondary
                }
            }

            // The browser connection under way, with its way out.
            Rectangle {
                id: connectingCard
                objectName: "connectingCard"
                visible: accounts.connectingKey !== ""
                width: parent.width
                height: visible ? 56 : 0
                radius: 12
                color: AppTheme.withAlpha(AppTheme.accent, 0.08)
                border.width: 1
                border.color: AppTheme.withAlpha(AppTheme.accent, 0.4)
                SpinnerIndicator { x: 16; anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18 }
                AppText {
                    x: 44
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - x - cancelConnect.width - 32
                    elide: Text.ElideRight
                    text: "Finish connecting in your browser…"
                    color: AppTheme.txtPrimary
                }
                CleanButton {
                    id: cancelConnect
                    objectName: "cancelConnectButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    variant: "outline"
                    text: "Cancel"
                    onClicked: accounts.cancelConnecting()
                }
            }

            PageStates {
                id: states
                objectName: "accountsStates"
                width: parent.width
                // As tall as what it shows (its first child is the Loader of the phase).
                readonly property var shownItem: children.length > 0 && children[0].item ? children[0].item : null
                height: Math.max(shownItem ? shownItem.implicitHeight + noticeRoom : 0, phase === "content" || accounts.shown ? 0 : 200)
                viewModel: accounts
                retryText: "Try again"
                onRetry: accounts.reload()
                // Later reads keep the sections on screen.
                skeleton: accounts.shown ? sectionsComponent : spinner
                content: sectionsComponent
            }
        }
    }

    Component {
        id: spinner
        Item {
            objectName: "accountsLoading"
            SpinnerIndicator { anchors.centerIn: parent; width: 28; height: 28 }
        }
    }

    Component {
        id: sectionsComponent
        Column {
            objectName: "accountsSections"
            spacing: 20

            // The view controls: the mode, and the connected-only chip (beside it when wide).
            Flow {
                width: parent.width
                spacing: 12
                ElegantSegmentedControl {
                    objectName: "viewModeControl"
                    options: accounts.viewModeOptions
                    selected: accounts.viewMode
                    onChanged: (value) => accounts.viewMode = value
                }
                Item { width: page.wide ? Math.max(0, parent.width - 180 - 12 - 200) : 0; height: 1; visible: page.wide }
                AbstractButton {
                    id: connectedChip
                    objectName: "connectedOnlyChip"
                    checkable: true
                    checked: accounts.connectedOnly
                    onToggled: accounts.connectedOnly = checked
                    focusPolicy: Qt.StrongFocus
                    height: 36
                    width: chipRow.implicitWidth + 24
                    Accessible.name: "Connected only"
                    background: Rectangle {
                        radius: 18
                        color: connectedChip.checked ? AppTheme.withAlpha(AppTheme.accent, 0.1) : "transparent"
                        border.width: 1
                        border.color: connectedChip.checked ? AppTheme.withAlpha(AppTheme.accent, 0.4)
                                                            : AppTheme.withAlpha(AppTheme.bdrNeutral, 0.35)
                        FocusRing { control: connectedChip; ringRadius: 18 }
                    }
                    contentItem: Item {
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 6
                            SvgIcon {
                                visible: connectedChip.checked
                                width: 14; height: 14
                                anchors.verticalCenter: parent.verticalCenter
                                source: "assets/icons/check.svg"
                                color: AppTheme.accent
                            }
                            AppText {
                                text: "Connected only"
                                color: connectedChip.checked ? AppTheme.accent : AppTheme.txtSecondary
                                weight: 600
                            }
                        }
                    }
                }
            }

            Repeater {
                model: accounts.sections
                delegate: Column {
                    id: section
                    required property var modelData
                    readonly property string key: modelData.id
                    readonly property string label: modelData.label
                    readonly property var items: modelData.items
                    objectName: "section_" + key
                    width: parent.width
                    spacing: 8
                    AppText {
                        objectName: "sectionLabel"
                        text: section.label
                        textStyle: "labelSmall"
                        color: AppTheme.txtSecondary
                        letterSpacing: 1.2
                    }
                    // Wide: cards two to a row.
                    Flow {
                        visible: page.wide
                        width: parent.width
                        spacing: 20
                        Repeater {
                            model: page.wide ? section.items : []
                            delegate: ConnectorTile {
                                id: wideTile
                                required property var modelData
                                card: modelData
                                wide: true
                                width: (section.width - 20) / 2
                                height: implicitHeight
                                onConnectPressed: (key) => accounts.connectItem(key)
                                onDisconnectPressed: (key) => page.disconnect(key)
                                onActionsShown: page.actionsShownOn(wideTile)
                                onSettingsPressed: (key) => accounts.openSettings(key)
                                onManagePressed: (key) => page.openManageSheet(key)
                            }
                        }
                    }
                    // Narrow: rows in one card.
                    Rectangle {
                        visible: !page.wide
                        width: parent.width
                        height: rows.implicitHeight
                        radius: 16
                        color: AppTheme.bgCard
                        border.width: 1
                        border.color: AppTheme.bdrLight
                        Column {
                            id: rows
                            width: parent.width
                            Repeater {
                                model: page.wide ? [] : section.items
                                delegate: Column {
                                    required property var modelData
                                    required property int index
                                    width: rows.width
                                    ConnectorTile {
                                        id: narrowTile
                                        card: modelData
                                        wide: false
                                        width: parent.width
                                        height: implicitHeight
                                        onConnectPressed: (key) => accounts.connectItem(key)
                                        onDisconnectPressed: (key) => page.disconnect(key)
                                        onActionsShown: page.actionsShownOn(narrowTile)
                                        onSettingsPressed: (key) => accounts.openSettings(key)
                                        onManagePressed: (key) => page.openManageSheet(key)
                                    }
                                    Rectangle {
                                        visible: index < section.items.length - 1
                                        x: 72
                                        width: parent.width - 72
                                        height: 1
                                        color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.15)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
