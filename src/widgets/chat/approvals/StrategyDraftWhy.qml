import QtQuick
import App.Core
import App.Theme

// "Why these …" beside the reasoning, under a draft's accounts or topics; nothing without one.
Row {
    id: why
    property string label
    property string text
    visible: text.length > 0
    width: parent ? parent.width : 300
    leftPadding: 4
    spacing: 0
    AppText { id: lead; text: why.label + " · "; size: 13; weight: 700; italic: true; color: "#B85C2E" }
    AppText { width: why.width - lead.width - 4; text: why.text; size: 13; italic: true; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; elide: Text.ElideNone }
}
