import QtQuick
import App.Core

// Text in one of the design's base styles (a text-theme slot), optionally at another weight or
// size. One line cut with an ellipsis unless the caller sets wrapMode / maximumLineCount.
Text {
    id: label
    property string textStyle: "bodyMedium"
    property int weight: -1
    property real size: -1
    property real lineHeightFactor: AppTheme.lineHeight(textStyle)
    property real letterSpacing: NaN

    font: isNaN(letterSpacing) ? AppTheme.font(textStyle, weight, size)
                               : AppTheme.customFont(size > 0 ? size : AppTheme.textStyleMap(textStyle).size,
                                                     weight > 0 ? weight : AppTheme.textStyleMap(textStyle).weight,
                                                     letterSpacing)
    color: AppTheme[AppTheme.colorTokenOf(textStyle)]
    lineHeightMode: Text.FixedHeight
    lineHeight: Math.ceil(font.pixelSize * lineHeightFactor)
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
    textFormat: Text.PlainText
}
