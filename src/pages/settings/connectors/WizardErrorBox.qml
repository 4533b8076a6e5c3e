import QtQuick
import App.Core
import App.Theme

// The last failure on a form step: a red-tinted box with an alert icon and the text, both in the
// theme's red for words (on the dark theme the plain red does not read on the box).
Rectangle {
    id: box
    property string text
    objectName: "wizardErrorBox"
    width: parent ? parent.width : 300
    height: errorText.implicitHeight + 24
    radius: 6
    color: Qt.rgba(0xE5 / 255, 0x3E / 255, 0x3E / 255, 0.08)
    visible: text.length > 0
    SvgIcon { x: 12; y: 12; width: 18; height: 18; source: "assets/icons/ui_alert.svg"; color: AppTheme.errorText }
    AppText {
        id: errorText
        objectName: "wizardErrorText"
        x: 40
        y: 12
        width: box.width - 52
        text: box.text
        wrapMode: Text.WordWrap
        color: AppTheme.errorText
    }
}
