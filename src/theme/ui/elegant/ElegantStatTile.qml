import QtQuick
import QtQuick.Layouts
import App.Core
import App.Theme

// A value in 28 px weight 700 in the tone colour (neutral: the primary text colour) over its label.
ElegantCard {
    id: tile
    property string value
    property string label
    property string tone: "neutral"
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    horizontalPadding: 16
    verticalPadding: 12
    AppText {
        width: parent.width
        text: tile.value
        size: 28
        weight: 700
        lineHeightFactor: 1.0
        color: tile.tone === "neutral" ? AppTheme.txtPrimary : AppTheme.toneColor(tile.tone)
    }
    Item { width: 1; height: 6 }
    AppText {
        width: parent.width
        text: tile.label
        textStyle: "bodySmall"
        color: AppTheme.txtSecondary
        lineHeightFactor: 1.2
    }
}
