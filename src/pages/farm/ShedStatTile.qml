import QtQuick
import App.Core
import App.Theme

// One headline number of a shed: the value (28 px, weight 700, in the tone colour) over its label.
ShedCard {
    id: tile
    property string value
    property string label
    property string tone: "neutral"
    property color valueColor
    AppText {
        objectName: "statValue"
        width: parent.width
        text: tile.value
        size: 28
        weight: 700
        lineHeightFactor: 1.15
        color: tile.valueColor
    }
    Item { width: 1; height: 2 }
    AppText {
        width: parent.width
        text: tile.label
        size: 14
        weight: 300
        color: AppTheme.txtSecondary
    }
}
