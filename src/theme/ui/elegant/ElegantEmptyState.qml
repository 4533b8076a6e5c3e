import QtQuick
import App.Core
import App.Theme

// A flat card with a 36 px icon, the title and an optional message, centred.
ElegantCard {
    id: empty
    property string icon: "assets/icons/ui_info.svg"
    property string title
    property string message
    padding: 24
    elevation: "flat"
    // Its texts take the card's width, so the card cannot take its width from them.
    implicitWidth: 320
    SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 36; height: 36; source: empty.icon; color: AppTheme.txtTertiary }
    Item { width: 1; height: 16 }
    AppText {
        objectName: "emptyTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: empty.title
        textStyle: "headlineSmall"
        color: AppTheme.txtPrimary
        wrapMode: Text.Wrap
        maximumLineCount: 3
    }
    Item { width: 1; height: 8; visible: empty.message.length > 0 }
    AppText {
        visible: empty.message.length > 0
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: empty.message
        textStyle: "bodyMedium"
        color: AppTheme.txtSecondary
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }
    Item { width: 1; height: 16; visible: empty.message.length > 0 }
}
