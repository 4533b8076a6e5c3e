import QtQuick
import App.Core
import App.Theme

// The composer's follow-up prompts for the attached chat: at most three of the last answer's
// suggestions, hidden while the chat loads, sends or streams.
SuggestionStrip {
    id: live
    property ChatService service: null
    readonly property bool busy: !service || service.isLoading || service.isSending || service.isStreaming
    // Re-read whenever the transcript changes.
    readonly property int revision: service ? service.messages.count : 0
    chips: busy ? [] : chipsAt(revision)
    function chipsAt(revision) { return CardTools.suggestionChips(service, [], 3) }
}
