import QtQuick
import App.Core
import App.Theme

// A menu row's count badge.
Rectangle {
    property int count: 0
    width: label.implicitWidth + 12
    height: label.implicitHeight + 2
    radius: 8
    color: AppTheme.bgCard
    border.width: 1
    border.color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.18)
    Text { textFormat: Text.PlainText; id: label; anchors.centerIn: parent; text: String(parent.count); color: AppTheme.txtSecondary; font.pixelSize: 12; font.weight: Font.Medium }
}
