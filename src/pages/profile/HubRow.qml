import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One row of a hub card: the icon tile, a title over a subtitle, and a trailing arrow; a divider
// below it indented past the icon unless it is the card's last row.
AbstractButton {
    id: row
    property string title
    property string subtitle
    property string iconName
    property bool expanded: true
    property bool last: false
    readonly property real tile: expanded ? 36 : 40
    width: parent ? parent.width : 300
    height: 64
    focusPolicy: Qt.StrongFocus
    Accessible.name: title
    // A row that cannot open (no right, its data not read) looks so.
    opacity: enabled ? 1 : 0.5
    background: Rectangle {
        color: row.hovered && row.enabled ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
        FocusRing { control: row; ringRadius: 8 }
    }
    contentItem: Item {
        IconTile { id: tileItem; x: 16; anchors.verticalCenter: parent.verticalCenter; side: row.tile; icon: row.iconName }
        Column {
            anchors { left: tileItem.right; leftMargin: 12; right: arrow.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 2
            AppText { width: parent.width; text: row.title; textFormat: Text.PlainText; weight: 600; color: AppTheme.txtPrimary; elide: Text.ElideRight }
            AppText { width: parent.width; text: row.subtitle; textFormat: Text.PlainText; textStyle: "bodySmall"; color: AppTheme.txtSecondary; elide: Text.ElideRight }
        }
        SvgIcon { id: arrow; anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                  width: 16; height: 16; source: "assets/icons/ui_chevron_right.svg"; color: AppTheme.txtTertiary }
        Rectangle { visible: !row.last; x: 16 + row.tile + 12; anchors.bottom: parent.bottom; width: parent.width - x; height: 1; color: AppTheme.bdrHairline }
    }
    onClicked: {}
}
