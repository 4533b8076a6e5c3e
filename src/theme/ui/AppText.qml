import QtQuick
import App.Core
import App.Theme

// Text in one of the design's base styles (a text-theme slot: "bodyMedium", "labelSmall", ...),
// optionally at another weight, size or letter spacing. One line cut with an ellipsis unless the
// caller sets wrapMode / maximumLineCount. The colour defaults to the one the themes give the slot.
Text {
    id: label
    property string textStyle: "bodyMedium"
    property int weight: -1
    property real size: -1
    property real letterSpacing: NaN
    property bool italic: false
    readonly property var spec: AppTheme.textStyleMap(textStyle)
    property real lineHeightFactor: spec.lineHeight

    font.family: AppTheme.fontFamily
    font.pixelSize: size > 0 ? size : spec.size
    font.weight: weight > 0 ? weight : spec.weight
    font.letterSpacing: isNaN(letterSpacing) ? spec.letterSpacing : letterSpacing
    font.italic: italic
    font.hintingPreference: Font.PreferNoHinting
    color: AppTheme[AppTheme.colorTokenOf(textStyle)]
    lineHeightMode: Text.FixedHeight
    lineHeight: Math.ceil(font.pixelSize * lineHeightFactor)
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
    textFormat: Text.PlainText
}
