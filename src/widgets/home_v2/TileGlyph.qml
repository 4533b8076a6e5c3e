import QtQuick
import App.Core
import App.Theme

// One glyph of the app's line-icon font by its code point.
Text {
    property int code: 0
    property real size: 18
    textFormat: Text.PlainText
    text: code > 0 ? String.fromCodePoint(code) : ""
    font.family: IconGlyphs.family
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: AppTheme.txtTertiary
}
