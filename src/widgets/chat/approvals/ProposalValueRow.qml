import QtQuick
import App.Core
import App.Theme

// A read-only field of a proposal card: its label over the value (a dash when empty). With
// `multiLine` the value's further lines show smaller under its first.
ProposalFieldBlock {
    id: row
    property string value
    property bool hideWhenEmpty: false
    property bool multiLine: false
    visible: !(hideWhenEmpty && value.trim().length === 0)
    ProposalReadOnlyValue { text: row.value; multiLine: row.multiLine }
}
