import QtQuick
import App.Core
import App.Theme

// An advisory: a filled tone chip and the message, on a card bordered in the tone.
ElegantCard {
    id: advisory
    property string label
    property string message
    property string tone: "neutral"
    padding: 12
    accentColor: AppTheme.toneColor(tone)
    Row {
        width: parent.width
        spacing: 8
        ElegantToneChip { id: chip; label: advisory.label; tone: advisory.tone; filled: true; width: Math.min(implicitWidth, parent.width / 2) }
        AppText {
            width: parent.width - chip.width - 8
            text: advisory.message
            textStyle: "bodyMedium"
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
    }
}
