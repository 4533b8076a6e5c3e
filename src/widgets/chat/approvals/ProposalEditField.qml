import QtQuick
import App.Core
import App.Theme

// The text field of a proposal card, bound to one field of the card's entry in the approval
// model: it starts from the operator's earlier edit or the proposed value and writes every change
// back. `maxLines` above 1 grows it with its text; `keyboardType` (input method hints) replaces the
// keyboard the line count chooses, as the decimal keyboard of a number field.
ElegantTextField {
    id: edit
    property HitlInterruptCardModel model
    property int entryIndex: 0
    property string field
    property int keyboardType: multiLine ? Qt.ImhMultiLine : Qt.ImhNone
    property int textWeight: -1  // the typed text's weight (500 medium ...); the body style's own when unset
    objectName: "field-" + field
    // The proposal cards' flatter field: 6 px corners, a faint neutral hairline, 12 px inside.
    boxRadius: 6
    restBorderColor: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.25)
    restBorderWidth: AppTheme.hairline
    sideInset: 12
    // A tighter box (8 px above and below) for the one-line names of the project and plan cards.
    property bool tight: false
    verticalInset: tight ? 8 : 12
    minBoxHeight: tight ? 0 : 48
    width: parent ? parent.width : 300
    text: model ? model.field(entryIndex, field) : ""
    // Typing stops at what the service takes, far past any real entry, so no count is shown.
    maxLength: model ? model.fieldLimit(field) : -1
    showsCount: false
    enabled: model !== null && model.actionable
    onEdited: (value) => model.setField(entryIndex, field, value)
    Binding { target: edit.editorItem; property: "inputMethodHints"; value: edit.keyboardType }
    Binding { target: edit.editorItem; property: "font"; when: edit.textWeight > 0; value: AppTheme.font("bodyMedium", edit.textWeight) }
}
