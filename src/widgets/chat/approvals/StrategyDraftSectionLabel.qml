import QtQuick
import App.Core
import App.Theme

// A section of a strategy draft: a tinted 28 px square holding its icon, then the label.
Row {
    id: section
    property string label
    property string icon
    spacing: 10
    bottomPadding: 12
    Rectangle {
        width: 28
        height: 28
        radius: 8
        color: AppTheme.withAlpha("#D97548", 0.12)
        SvgIcon { anchors.centerIn: parent; width: 15; height: 15; source: section.icon; color: "#B85C2E" }
    }
    AppText { anchors.verticalCenter: parent.verticalCenter; text: section.label; size: 15; weight: 700; color: AppTheme.txtPrimary }
}
