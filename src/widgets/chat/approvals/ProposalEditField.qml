import QtQuick
import App.Core
import App.Theme

// An editable field of a proposal card, bound to one field of the card's entry in the approval
// model: it starts from the operator's earlier edit or the proposed value and writes every change back.
ElegantTextField {
    id: edit
    property HitlInterruptCardModel model
    property int entryIndex: 0
    property string field
    objectName: "field-" + field
    width: parent ? parent.width : 300
    text: model ? model.field(entryIndex, field) : ""
    enabled: model !== null && model.actionable
    onEdited: (value) => model.setField(entryIndex, field, value)
}
