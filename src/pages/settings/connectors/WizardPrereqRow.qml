import QtQuick
import App.Core
import App.Theme

// One thing that must be in place: an accent icon, a bold title and a detail line, on a card.
ElegantCard {
    id: row
    property string icon: "assets/icons/ui_seal_check.svg"
    property string title
    property string detail
    width: parent ? parent.width : 400
    Item {
        width: row.width - 2 * row.padding
        implicitHeight: Math.max(24, texts.implicitHeight)
        SvgIcon { width: 22; height: 22; source: row.icon; color: AppTheme.accent }
        Column {
            id: texts
            x: 36
            width: parent.width - 36
            spacing: 4
            AppText { width: parent.width; text: row.title; weight: 700; wrapMode: Text.WordWrap; color: AppTheme.txtPrimary }
            AppText { width: parent.width; text: row.detail; textStyle: "bodySmall"; wrapMode: Text.WordWrap; color: AppTheme.txtSecondary }
        }
    }
}
