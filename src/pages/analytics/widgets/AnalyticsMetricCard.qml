import QtQuick
import App.Theme

// A tile of the metrics grid: an icon on a square of its colour, the caption and the figure.
Rectangle {
    id: tile
    property string icon: "analytics"
    property color tint: "#3D4A94"
    property string label: ""
    property string value: ""
    objectName: "metricTile"
    radius: 12
    color: AppTheme.bgCard
    border.width: 1
    border.color: AppTheme.bdrLight
    Column {
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8
        Rectangle {
            width: 32; height: 32; radius: 8
            color: AppTheme.withAlpha(tile.tint, 0.1)
            SvgIcon { anchors.centerIn: parent; width: 18; height: 18; source: "assets/icons/" + tile.icon + ".svg"; color: AppTheme.accentTextFor(AppTheme.isDark, tile.tint) }
        }
        AppText {
            objectName: "metricLabel"
            width: parent.width
            text: tile.label
            size: 12
            color: AppTheme.txtSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AppText {
            objectName: "metricValue"
            width: parent.width
            text: tile.value
            size: 22
            weight: 600
            color: AppTheme.txtPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
