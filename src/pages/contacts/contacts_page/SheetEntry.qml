import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One entry of the contacts page's sheets: an icon tile, a title and, when given, a line below.
AbstractButton {
    id: entry
    property string label
    property string detail
    property string iconAsset
    width: parent ? parent.width : 320
    implicitHeight: detail === "" ? 48 : 60
    hoverEnabled: true
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    background: Rectangle {
        radius: 8
        color: entry.pressed ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08) : entry.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
        FocusRing { control: entry; ringRadius: 8 }
    }
    contentItem: Row {
        spacing: 12
        leftPadding: 8
        Rectangle {
            width: 36; height: 36; radius: 8
            anchors.verticalCenter: parent.verticalCenter
            color: AppTheme.withAlpha(AppTheme.primary, 0.1)
            SvgIcon { anchors.centerIn: parent; width: 18; height: 18; source: entry.iconAsset; color: AppTheme.primaryText }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            AppText { text: entry.label; weight: 600; color: AppTheme.txtPrimary }
            AppText { visible: entry.detail !== ""; text: entry.detail; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
        }
    }
}
