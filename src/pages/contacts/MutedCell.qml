import QtQuick
import App.Core
import App.Theme

// A table cell of secondary text: one line cut with an ellipsis and a tooltip of the whole text,
// or a faint dash when there is nothing to show.
Item {
    id: cell
    property string value
    AppText {
        width: parent.width - 12
        anchors.verticalCenter: parent.verticalCenter
        text: cell.value !== "" ? cell.value : "\u2014"
        elide: Text.ElideRight
        color: cell.value !== "" ? AppTheme.txtSecondary : AppTheme.withAlpha(AppTheme.txtTertiary, 0.3)
        AppToolTip { visible: hover.hovered && cell.value !== ""; delay: 500; text: cell.value }
        HoverHandler { id: hover }
    }
}
