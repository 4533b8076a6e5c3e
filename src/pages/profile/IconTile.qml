import QtQuick
import App.Core
import App.Theme

// The small tile behind a hub icon: card background, hairline border, corners curved at 0.3 of
// its side, the icon at half its side tinted in the primary text colour.
Rectangle {
    id: tile
    property real side: 36
    property string icon
    width: side; height: side
    radius: side * 0.3
    color: AppTheme.bgCard
    border.width: 1
    border.color: AppTheme.bdrHairline
    SvgIcon { anchors.centerIn: parent; width: tile.side / 2; height: tile.side / 2; source: "assets/icons/" + tile.icon + ".svg"; color: AppTheme.txtPrimary }
}
