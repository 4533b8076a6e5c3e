import QtQuick
import App.Core
import App.Views

// The error banner above a page's main button.
Rectangle {
    id: banner
    property string text
    property bool success: false
    readonly property color tone: success ? "#2D8B3D" : "#E53E3E"
    visible: text !== ""
    width: parent ? parent.width : 300
    height: visible ? row.implicitHeight + 24 : 0
    radius: 8
    color: Qt.rgba(tone.r, tone.g, tone.b, 0x0A / 255)
    border.color: Qt.rgba(tone.r, tone.g, tone.b, 0x1F / 255)
    Row {
        id: row
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 10
        Text { textFormat: Text.PlainText; text: banner.success ? "\u2714" : "\u26A0"; font.pixelSize: 16; color: banner.success ? "#0F7B0F" : "#E53E3E" }
        Text {
            textFormat: Text.PlainText
            objectName: banner.success ? "successBannerText" : "errorBannerText"
            width: parent.width - 28
            text: banner.text
            wrapMode: Text.Wrap
            color: banner.success ? "#0F7B0F" : "#E53E3E"
            font.pixelSize: 14
            font.weight: Font.Medium
        }
    }
}
