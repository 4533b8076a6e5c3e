import QtQuick
import App.Core
import App.Theme

// A file's icon in its colour above its extension in capitals.
Column {
    id: icon
    property var look: ({})
    spacing: 4
    SvgIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 28; height: 28
        source: icon.look.icon || ""
        color: (icon.look.color || "").length > 0 ? icon.look.color : AppTheme.warmTextMutedClr
    }
    AppText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: icon.look.extension || ""
        size: 10
        weight: Font.DemiBold
        color: AppTheme.txtSecondary
    }
}
