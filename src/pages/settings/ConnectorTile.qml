import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One connector: a card on wide windows (two per row), a row inside the section's card on narrow
// ones. Its buttons call the page; while its browser connection runs it shows a spinner instead.
Item {
    id: tile
    // cardOf(): key, title, subtitle, iconSource, isProduct, readOnly, connected, busy, canConnect,
    // count, accounts, manageLabel, hasSettings
    property var card: ({})
    property bool wide: true
    signal connectPressed(string key)
    signal disconnectPressed(string key)
    signal settingsPressed(string key)
    signal managePressed(string key)
    // Its buttons were made anew (the card changed its state).
    signal actionsShown()
    // The keys to the card's first button, or to the card itself where the row is its button.
    function takeKeys() {
        const first = actionButtons.count > 0 ? actionButtons.itemAt(0) : null
        if (first && first.enabled)
            first.forceActiveFocus(Qt.TabFocusReason)
        else if (activeFocusOnTab)
            forceActiveFocus(Qt.TabFocusReason)
    }

    objectName: "connector_" + (card.key || "")
    implicitHeight: wide ? 84 : Math.max(64, textColumn.implicitHeight + 24)

    readonly property bool showsActions: card.manageable !== false && !(card.isProduct && card.readOnly)
    readonly property real titleSize: wide ? 14 : 16
    readonly property real subtitleSize: wide ? 12 : 14

    Rectangle {
        anchors.fill: parent
        visible: tile.wide
        radius: 12
        color: AppTheme.bgCard
        border.width: 1
        border.color: AppTheme.bdrLight
    }
    // The whole narrow row opens the accounts of a connected product: by a tap, or as a Tab stop
    // that Return, Enter or Space opens (the row shows no "Manage" link of its own).
    readonly property bool rowOpensAccounts: !tile.wide && tile.card.isProduct && tile.card.connected && (tile.card.accounts || []).length > 0
                                             && !tile.card.readOnly && !tile.card.busy && tile.card.manageable !== false
    activeFocusOnTab: rowOpensAccounts
    Accessible.role: rowOpensAccounts ? Accessible.Button : Accessible.NoRole
    Accessible.name: rowOpensAccounts ? (tile.card.manageLabel || tile.card.title || "") : ""
    Keys.onReturnPressed: if (rowOpensAccounts) tile.managePressed(tile.card.key)
    Keys.onEnterPressed: if (rowOpensAccounts) tile.managePressed(tile.card.key)
    Keys.onSpacePressed: if (rowOpensAccounts) tile.managePressed(tile.card.key)
    FocusRing { control: tile; ringRadius: 0; visible: tile.rowOpensAccounts && tile.activeFocus }
    MouseArea {
        objectName: "connectorRowTap"
        anchors.fill: parent
        enabled: tile.rowOpensAccounts
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: tile.managePressed(tile.card.key)
    }

    Rectangle {
        id: iconBox
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: tile.wide ? 32 : 40
        height: width
        radius: tile.wide ? 10 : 12
        color: AppTheme.bgCard
        border.width: AppTheme.hairline
        border.color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.3)
        SvgIcon {
            anchors.centerIn: parent
            width: tile.wide ? 16 : 20
            height: width
            source: tile.card.iconSource || ""
            color: AppTheme.txtPrimary
        }
    }

    Column {
        id: textColumn
        anchors.left: iconBox.right
        anchors.leftMargin: 12
        anchors.right: actions.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Row {
            width: parent.width
            spacing: 4
            AppText {
                id: titleText
                objectName: "connectorTitle"
                text: tile.card.title || ""
                size: tile.titleSize
                weight: 600
                color: AppTheme.txtPrimary
                elide: Text.ElideRight
                width: Math.min(implicitWidth, parent.width - (countText.visible ? countText.implicitWidth + 4 : 0))
            }
            AppText {
                id: countText
                objectName: "connectorCount"
                visible: tile.wide && tile.card.count > 0
                text: "(" + tile.card.count + ")"
                size: tile.subtitleSize
                color: AppTheme.txtSecondary
                anchors.verticalCenter: titleText.verticalCenter
            }
        }
        AppText {
            id: subtitleText
            objectName: "connectorSubtitle"
            width: parent.width
            text: (tile.card.subtitle || "") + (!tile.wide && tile.card.isProduct && tile.card.count > 0 ? " (" + tile.card.count + ")" : "")
            size: tile.subtitleSize
            color: AppTheme.txtSecondary
            elide: tile.wide ? Text.ElideRight : Text.ElideNone
            wrapMode: tile.wide ? Text.NoWrap : Text.WordWrap
            maximumLineCount: tile.wide ? 1 : 3
            HoverHandler { id: subtitleHover; enabled: tile.wide }
            AppToolTip { visible: subtitleHover.hovered && subtitleText.truncated; delay: 500; text: tile.card.subtitle || "" }
        }
        // A link the keys reach too: Tab to it, Return, Enter or Space opens the accounts.
        TextActionButton {
            id: manageLink
            objectName: "manageLink"
            visible: tile.wide && (tile.card.manageLabel || "") !== ""
            text: tile.card.manageLabel || ""
            padding: 0
            leftPadding: 0
            rightPadding: 0
            topPadding: 0
            bottomPadding: 0
            hoverColor: "transparent"
            pressedColor: "transparent"
            Accessible.role: Accessible.Link
            contentItem: AppText {
                text: manageLink.text
                size: 12
                weight: 600
                color: AppTheme.accent
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            onClicked: tile.managePressed(tile.card.key)
        }
    }

    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        SpinnerIndicator {
            objectName: "connectorSpinner"
            visible: tile.card.busy === true && tile.showsActions
            width: 18; height: 18
        }
        SvgIcon {
            objectName: "connectedMark"
            visible: !tile.wide && tile.card.isProduct && tile.card.readOnly && tile.card.connected
            width: 16; height: 16
            source: "assets/icons/check.svg"
            color: AppTheme.withAlpha(AppTheme.successClr, 0.7)
        }
        Repeater {
            id: actionButtons
            model: tile.card.busy || !tile.showsActions ? [] : tile.buttons()
            onItemAdded: (index) => { if (index === count - 1) Qt.callLater(tile.actionsShown) }
            delegate: ToolButton {
                id: actionButton
                required property var modelData
                objectName: "action_" + modelData.id
                width: 32; height: 32
                enabled: modelData.enabled
                focusPolicy: Qt.StrongFocus
                Accessible.name: modelData.tip
                onClicked: modelData.run()
                contentItem: SvgIcon {
                    width: tile.wide ? 18 : 20
                    height: width
                    source: actionButton.modelData.icon
                    color: actionButton.enabled ? actionButton.modelData.color : AppTheme.txtTertiary
                }
                background: Rectangle {
                    radius: 6
                    color: actionButton.hovered ? AppTheme.withAlpha(AppTheme.txtPrimary, 0.06) : "transparent"
                }
                FocusRing { control: actionButton; ringRadius: 6 }
                AppToolTip { visible: actionButton.hovered; text: actionButton.modelData.tip }
            }
        }
    }

    function buttons() {
        const out = []
        const k = card.key
        if (card.hasSettings)
            out.push({ id: "settings", tip: "Connection settings", icon: "assets/icons/settings.svg", color: AppTheme.txtSecondary,
                       enabled: true, run: function() { tile.settingsPressed(k) } })
        if (card.connected) {
            out.push({ id: "reconnect", tip: "Reconnect", icon: "assets/icons/ui_refresh.svg", color: AppTheme.successClr,
                       enabled: card.canConnect, run: function() { tile.connectPressed(k) } })
            out.push({ id: "disconnect", tip: "Disconnect", icon: "assets/icons/ui_close.svg", color: "#EF5350",
                       enabled: true, run: function() { tile.disconnectPressed(k) } })
        } else {
            out.push({ id: "connect", tip: "Connect", icon: "assets/icons/link.svg", color: "#D97548",
                       enabled: card.canConnect, run: function() { tile.connectPressed(k) } })
        }
        return out
    }
}
