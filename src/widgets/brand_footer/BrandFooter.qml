import QtQuick
import App.Core
import App.Views.Common
import App.Theme

// Where the product was designed and built, with the application version under it when known.
Column {
    spacing: 4
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6
        FlagMark { size: 16; anchors.verticalCenter: parent.verticalCenter }
        Text { textFormat: Text.PlainText; text: ShellTheme.madeInText; font.pixelSize: 11; font.weight: Font.Light; color: AppTheme.txtTertiary; anchors.verticalCenter: parent.verticalCenter }
    }
    Text {
        textFormat: Text.PlainText
        visible: ShellTheme.versionText !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        text: ShellTheme.versionText
        font.pixelSize: 10
        color: AppTheme.txtTertiary
        opacity: 0.6
    }
}
