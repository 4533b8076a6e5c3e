import QtQuick
import App.Core
import App.Theme

// One glyph of the app's line-icon font by its Material Design Icons code point.
Text {
    property int code: 0
    property real size: 18
    textFormat: Text.PlainText
    text: TileRules.glyph(code)
    font.family: IconGlyphs.family
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: AppTheme.txtTertiary
}
