import QtQuick
import App.Core
import App.Theme

// What the assistant would do next: a chip with the window in the tone colour, then the action.
ShedCard {
    id: advisory
    property string window
    property string text
    property string tone: "neutral"
    property color toneColor
    borderColor: AppTheme.withAlpha(toneColor, 0.3)
    Item {
        width: parent.width
        height: Math.max(chip.height, actionText.implicitHeight)
        Rectangle {
            id: chip
            objectName: "windowChip"
            width: chipText.implicitWidth + 16
            height: chipText.implicitHeight + 6
            radius: 4
            color: advisory.toneColor
            AppText {
                id: chipText
                anchors.centerIn: parent
                text: advisory.window
                size: 11
                weight: 700
                letterSpacing: 0.3
                lineHeightFactor: 1.2
                color: "white"
            }
        }
        AppText {
            id: actionText
            x: chip.width + 8
            width: parent.width - x
            text: advisory.text
            size: 16
            lineHeightFactor: 1.55
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            verticalAlignment: Text.AlignTop
        }
    }
}
