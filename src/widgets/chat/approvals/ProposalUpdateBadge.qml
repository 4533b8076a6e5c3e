import QtQuick
import App.Core
import App.Theme

// "I found … already": the proposal changes a record that exists. `noun` names the kind when the
// record's name is unknown ("goal", "stream", "rule", "widget"); `verb` is "update" or "refresh".
Row {
    id: badge
    property string existingName
    property string noun: "goal"
    property string verb: "update"
    readonly property string badgeText: existingName.trim().length > 0
        ? "I found \u201C" + existingName.trim() + "\u201D already — I'll " + verb + " it in place."
        : "I found this " + noun + " already — I'll " + verb + " it in place."
    width: parent ? parent.width : 300
    spacing: 6
    Text { id: icon; text: IconGlyphs.glyph(0xE07C); font.family: IconGlyphs.family; font.pixelSize: 14; color: "#0078D4"; textFormat: Text.PlainText }
    AppText {
        objectName: "updateBadge"
        width: badge.width - icon.width - 6
        text: badge.badgeText
        weight: 500
        color: AppTheme.txtSecondary
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }
}
