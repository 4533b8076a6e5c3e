import QtQuick
import App.Core
import App.Theme

// The typed approval card: "APPROVAL NEEDED", the embedded card of every proposal in the
// request (or the kind's fallback sentence), and Approve / Decline, which send the kind's resume
// events through the conversation's service. A kind without a registered body is one line.
Item {
    id: root
    property ChatService service
    property string messageId
    property var message: ({})
    property string payloadKind
    property AppRouter router
    readonly property alias model: cardModel
    implicitWidth: 460
    implicitHeight: cardModel.handled ? frame.implicitHeight : unhandled.implicitHeight

    HitlInterruptCardModel {
        id: cardModel
        service: root.service
        messageId: root.messageId
        message: root.message
        payloadKind: root.payloadKind
    }

    AppText {
        id: unhandled
        objectName: "unhandledLine"
        visible: !cardModel.handled
        width: parent.width
        text: cardModel.unhandledText
        textStyle: "bodySmall"
        italic: true
        color: AppTheme.txtTertiary
        wrapMode: Text.Wrap
    }

    HitlCardFrame {
        id: frame
        visible: cardModel.handled
        width: parent.width
        busy: cardModel.busy
        actionable: cardModel.actionable
        canApprove: cardModel.canApprove
        onApproveRequested: cardModel.approve()
        onDeclineRequested: cardModel.decline()

        AppText {
            objectName: "fallbackSentence"
            visible: cardModel.showsFallback
            width: parent.width
            text: cardModel.fallbackSentence
            textStyle: "bodyMedium"
            color: AppTheme.txtSecondary
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
        // Counted, not listed: an edit or a notification refreshes the cards in place and never
        // rebuilds them under the operator's cursor.
        Repeater {
            model: cardModel.showsFallback ? 0 : cardModel.entryCount
            delegate: Loader {
                id: slot
                required property int index
                width: frame.width - 2 * frame.padding
                Component.onCompleted: setSource(cardModel.cardType + ".qml", {
                    model: cardModel, entryIndex: slot.index, entry: cardModel.entries[slot.index], heading: cardModel.heading })
                onLoaded: {
                    item.entry = Qt.binding(() => cardModel.entries[slot.index] || ({}))
                    if (item.navigateRequested)
                        item.navigateRequested.connect(route => { if (root.router) root.router.push(route) })
                }
            }
        }
    }
}
