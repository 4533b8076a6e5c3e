import QtQuick
import App.Core
import App.Theme

// The approval card of one transcript message, chosen from the message's own row: the typed
// approval card, the question card, the batch card, the strategy draft or the plain card; nothing
// for other kinds.
Loader {
    id: slot
    property ChatService service
    property string messageId
    readonly property string cardKind: slotModel.cardKind
    InterruptCardSlotModel { id: slotModel; service: slot.service; messageId: slot.messageId }
    property AppRouter router
    signal openReviewRequested(string url)
    sourceComponent: cardKind === "typed" ? typedCard : cardKind === "question" ? questionCard
                   : cardKind === "multiItem" ? batchCard : cardKind === "plain" ? plainCard
                   : cardKind === "strategyDraft" ? draftCard : null
    Component { id: typedCard; HitlInterruptCard { width: slot.width; service: slot.service; messageId: slot.messageId; router: slot.router } }
    Component { id: questionCard; QuestionCardMessage { width: slot.width; service: slot.service; messageId: slot.messageId } }
    Component { id: batchCard; MultiItemHitlCard { width: slot.width; service: slot.service; messageId: slot.messageId; onOpenReviewRequested: (url) => slot.openReviewRequested(url) } }
    Component { id: draftCard; StrategyDraftCardMessage { width: slot.width; service: slot.service; messageId: slot.messageId } }
    Component { id: plainCard; ChatInterruptCard { width: slot.width; service: slot.service; messageId: slot.messageId } }
}
