import QtQuick
import App.Core
import App.Theme

// A note: what the user will need, or how the credentials are kept.
ElegantCard {
    id: note
    property string text
    property string icon: "assets/icons/ui_info.svg"
    objectName: "wizardNote"
    width: parent ? parent.width : 400
    elevation: "flat"
    color: AppTheme.bgSecondary
    Item {
        width: note.width - 2 * note.padding
        implicitHeight: Math.max(20, noteText.implicitHeight)
        SvgIcon { width: 18; height: 18; source: note.icon; color: AppTheme.txtSecondary }
        AppText {
            id: noteText
            x: 30
            width: parent.width - 30
            text: note.text
            textStyle: "bodySmall"
            wrapMode: Text.WordWrap
            color: AppTheme.txtSecondary
        }
    }
}
