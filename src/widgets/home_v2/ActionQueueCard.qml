import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The drafted items of a tile's action queue with their bulk operators. A send approves the
// item on the service: the row spins while it is under way, shows its check once approved and
// then leaves; a failed send keeps the row with a note under it.
Column {
    id: card
    property var queue: ({})
    property color accent: AppTheme.accent
    // The state of sends and expansions. The dashboard hands in the one it keeps for this tile,
    // so a rebuilt tile keeps its sends; without one the card keeps its own.
    property ActionQueueCardModel shared: null
    readonly property ActionQueueCardModel model: shared ? shared : ownModel
    width: parent ? parent.width : 0

    ActionQueueCardModel { id: ownModel }
    Binding { target: card.model; property: "queue"; value: card.queue }

    Repeater {
        model: card.model.bulkLinks
        delegate: AbstractButton {
            id: link
            required property var modelData
            required property int index
            objectName: "bulkLink-" + index
            width: card.width
            height: 36
            enabled: modelData.enabled
            focusPolicy: enabled ? Qt.StrongFocus : Qt.NoFocus
            Accessible.name: modelData.label
            onClicked: card.askBulk(index)
            Keys.onReturnPressed: clicked()
            background: Item { FocusRing { control: link; ringRadius: 4 } }
            contentItem: Item {
                Row {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    AppText { text: link.modelData.label; size: 13; weight: 600; color: link.enabled ? card.accent : AppTheme.txtSecondary; anchors.verticalCenter: parent.verticalCenter }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: countText.implicitWidth + 12; height: 18; radius: 9
                        color: AppTheme.withAlpha(link.enabled ? card.accent : AppTheme.txtSecondary, 0.12)
                        AppText { id: countText; anchors.centerIn: parent; text: String(link.modelData.count); size: 11; weight: 600; color: link.enabled ? card.accent : AppTheme.txtSecondary }
                    }
                }
                TileGlyph { visible: link.enabled; anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter; code: 0xF0054; size: 16; color: card.accent }
            }
        }
    }

    Repeater {
        model: card.model.rows
        delegate: Rectangle {
            id: itemRow
            required property var modelData
            readonly property bool sent: modelData.phase === "sent"
            readonly property color green: "#0F7B0F"
            objectName: "queue-row-" + modelData.id
            width: card.width
            height: rowColumn.implicitHeight + 12
            color: "#0AE53E3E"
            clip: true
            Behavior on height { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
            Column {
                id: rowColumn
                x: 16; y: 6
                width: parent.width - 32
                spacing: 4
                AbstractButton {
                    id: head
                    objectName: "queueHead"
                    width: parent.width
                    height: headColumn.implicitHeight + 4
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: itemRow.modelData.source
                    onClicked: card.model.toggle(itemRow.modelData.id)
                    Keys.onReturnPressed: clicked()
                    background: Item { FocusRing { control: head; ringRadius: 4 } }
                    contentItem: Item {
                        Column {
                            id: headColumn
                            width: parent.width - 24
                            spacing: 2
                            Row {
                                spacing: 6
                                width: parent.width
                                Rectangle { width: 6; height: 6; radius: 3; color: itemRow.sent ? itemRow.green : card.accent; anchors.verticalCenter: parent.verticalCenter }
                                AppText { id: sourceText; text: itemRow.modelData.source; size: 13; weight: 700; color: AppTheme.txtPrimary; width: Math.min(implicitWidth, head.width * 0.45) }
                                MiniBadge { visible: itemRow.modelData.vip; label: "VIP"; tint: card.accent }
                                MiniBadge { visible: itemRow.modelData.templateRequired; label: "Template"; tint: AppTheme.txtSecondary }
                                MiniBadge { visible: itemRow.modelData.replyDrafted; label: "Reply drafted"; tint: card.accent }
                                AppText { text: itemRow.modelData.age; size: 12; color: AppTheme.txtSecondary; anchors.verticalCenter: parent.verticalCenter }
                            }
                            AppText { visible: itemRow.modelData.context !== ""; width: parent.width; text: itemRow.modelData.context; size: 13; color: AppTheme.txtSecondary }
                        }
                        Item {
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: 18; height: 18
                            SpinnerIndicator { anchors.centerIn: parent; width: 14; height: 14; visible: itemRow.modelData.phase === "sending"; color: card.accent }
                            TileGlyph { anchors.centerIn: parent; visible: itemRow.modelData.phase === "idle"; code: 0xF0140; size: 16; color: AppTheme.txtSecondary; rotation: itemRow.modelData.expanded ? 180 : 0; Behavior on rotation { NumberAnimation { duration: 150 } } }
                            TileGlyph { anchors.centerIn: parent; visible: itemRow.sent; code: 0xF012C; size: 16; color: itemRow.green }
                        }
                    }
                }
                AppText {
                    objectName: "queueError"
                    visible: itemRow.modelData.error !== ""
                    width: parent.width
                    text: itemRow.modelData.error
                    size: 12; weight: 500; color: "#CA5D00"
                }
                Column {
                    visible: itemRow.modelData.expanded
                    x: 12
                    width: parent.width - 12
                    spacing: 6
                    AppText { visible: itemRow.modelData.context !== ""; width: parent.width; text: itemRow.modelData.context; italic: true; size: 13; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; elide: Text.ElideNone }
                    AppText { visible: itemRow.modelData.note !== ""; width: parent.width; text: itemRow.modelData.note; italic: true; size: 13; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; elide: Text.ElideNone }
                    AppText { visible: itemRow.modelData.draft !== ""; width: parent.width; text: itemRow.modelData.draft; size: 14; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; elide: Text.ElideNone }
                    Item {
                        width: parent.width
                        height: 32
                        TextActionButton {
                            objectName: "queueEdit"
                            anchors.verticalCenter: parent.verticalCenter
                            leftPadding: 4
                            text: "Edit"
                            textColor: AppTheme.txtSecondary
                            onClicked: if (AppScope.router) AppScope.router.push(itemRow.modelData.editRoute)
                        }
                        // A member without the right to send it reads the draft and is told why.
                        AppText {
                            objectName: "queueViewOnly"
                            visible: !itemRow.modelData.canSend
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, parent.width - 64)
                            text: itemRow.modelData.viewOnly
                            size: 12; italic: true; color: AppTheme.txtSecondary
                            elide: Text.ElideRight
                        }
                        AbstractButton {
                            id: sendButton
                            objectName: "queueSend"
                            visible: itemRow.modelData.canSend
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            height: 28
                            focusPolicy: Qt.StrongFocus
                            Accessible.name: itemRow.modelData.actionLabel
                            onClicked: card.model.send(itemRow.modelData.id)
                            Keys.onReturnPressed: clicked()
                            leftPadding: 10; rightPadding: 10
                            // The card's accent is the tint's text form, pale in the dark theme: white reads only on a
                            // deeper shade of it there.
                            background: Rectangle { objectName: "queueSendFill"; radius: 4; color: AppTheme.isDark ? AppTheme.legibleOn(card.accent, "white", 4.5) : card.accent; FocusRing { control: sendButton; ringRadius: 4 } }
                            contentItem: Row {
                                spacing: 4
                                AppText { text: itemRow.modelData.actionLabel; size: 13; weight: 600; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                                TileGlyph { code: 0xF0054; size: 14; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                            }
                        }
                    }
                }
            }
        }
    }
    AppText {
        objectName: "queueEmpty"
        visible: !card.model.hasVisible
        x: 16
        width: card.width - 32
        text: card.model.emptyText
        italic: true
        size: 13
        color: AppTheme.txtSecondary
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }

    function askBulk(index) {
        const ask = Object.assign({}, card.model.bulkDialog(index))
        if (!ask.title)
            return
        const dialog = bulkConfirm.createObject(card, { title: ask.title, body: ask.body, confirmLabel: ask.confirmLabel })
        dialog.answered.connect(function(yes) { if (yes === true) card.model.confirmBulk(index, ask.ids); dialog.destroy() })
        dialog.open()
    }
    Component {
        id: bulkConfirm
        ElegantConfirmDialog { objectName: "bulkConfirm"; confirmLabel: "Send" }
    }

    component MiniBadge: Rectangle {
        property string label
        property color tint
        y: parent ? (parent.height - height) / 2 : 0
        width: badgeText.implicitWidth + 8
        height: 16
        radius: 4
        color: AppTheme.withAlpha(tint, 0.14)
        AppText { id: badgeText; anchors.centerIn: parent; text: parent.label; size: 10; weight: 600; color: parent.tint }
    }
}
