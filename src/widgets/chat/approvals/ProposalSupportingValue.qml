import QtQuick
import App.Core
import App.Theme

// A secondary line of a proposal card (a brief, an intent, a description), trimmed.
AppText {
    property string value
    width: parent ? parent.width : 300
    text: value.trim()
    color: AppTheme.txtSecondary
    lineHeightFactor: 1.4
    wrapMode: Text.Wrap
    elide: Text.ElideNone
}
