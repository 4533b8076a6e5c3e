import QtQuick
import App.Core
import App.Theme

// Chooses the card for a question kind ("multiSelect", "radio", "prose", "confirmation").
// submitted(response): {selectedValues, freeText?, confirmed?}.
Loader {
    id: card
    property string kind
    property string question
    property var options: []
    property int minSelections: 0
    property int maxSelections: 0
    property bool allowFreeText: false
    property bool isSubmitting: false
    property string rationale
    property string initialValue
    signal submitted(var response)
    sourceComponent: kind === "multiSelect" ? multi : kind === "radio" ? radio : kind === "prose" ? prose : kind === "confirmation" ? confirm : null
    Component {
        id: multi
        MultiSelectQuestion { width: card.width; question: card.question; rationale: card.rationale; options: card.options; minSelections: card.minSelections; maxSelections: card.maxSelections; allowFreeText: card.allowFreeText; isSubmitting: card.isSubmitting; onSubmitted: (r) => card.submitted(r) }
    }
    Component {
        id: radio
        RadioQuestion { width: card.width; question: card.question; rationale: card.rationale; options: card.options; initialValue: card.initialValue; allowFreeText: card.allowFreeText; isSubmitting: card.isSubmitting; onSubmitted: (r) => card.submitted(r) }
    }
    Component {
        id: prose
        ProseQuestion { width: card.width; question: card.question; rationale: card.rationale; initialText: card.initialValue; minLines: 3; maxLines: 6; isSubmitting: card.isSubmitting; onSubmitted: (r) => card.submitted(r) }
    }
    Component {
        id: confirm
        ConfirmationQuestion { width: card.width; question: card.question; rationale: card.rationale; isSubmitting: card.isSubmitting; onSubmitted: (r) => card.submitted(r) }
    }
}
