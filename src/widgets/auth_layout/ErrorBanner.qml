import QtQuick
import App.Theme
import App.Views.Common

// The error banner above a page's main button (or, with `success`, the green success banner):
// radius 8, the tone at alpha 0x0A with a border at 0x1F, 12 px inside, an 18 px icon, 10 px, and
// the message in size 14, weight 500, wrapping.
Rectangle {
    id: banner
    property string text
    property bool success: false
    readonly property color tone: success ? "#2D8B3D" : AppTheme.error
    readonly property color textColor: success ? AppTheme.successText : AppTheme.errorText
    visible: text !== ""
    width: parent ? parent.width : 300
    height: visible ? Math.max(message.implicitHeight, 18) + 24 : 0
    radius: 8
    color: Qt.rgba(tone.r, tone.g, tone.b, 0x0A / 255)
    border.width: 1
    border.color: Qt.rgba(tone.r, tone.g, tone.b, 0x1F / 255)
    SvgIcon {
        x: 12
        y: 12 + Math.max(0, (Math.min(message.implicitHeight, message.lineHeight) - height) / 2)
        width: 18
        height: 18
        source: banner.success ? "assets/icons/ui_check.svg" : "assets/icons/ui_alert.svg"
        color: banner.textColor
    }
    AppText {
        id: message
        objectName: banner.success ? "successBannerText" : "errorBannerText"
        x: 40
        y: 12
        width: parent.width - 52
        text: banner.text
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        size: 14
        weight: 500
        letterSpacing: 0
        lineHeightFactor: 1.3
        color: banner.textColor
    }
}
