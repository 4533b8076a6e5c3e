import QtQuick
import App.Core
import App.Theme

// A small tone chip: 11 px weight 700, tone colour on the tone at 0.12, or white on the tone (each
// moved as far as it needs to be read);
// `trailingIcon`, when set, is a line icon after the label in the same colour (a chip opening a menu).
Rectangle {
    id: chip
    property string label
    property string tone: "neutral"
    property bool filled: false
    property string trailingIcon
    readonly property color toneColor: AppTheme.toneColor(tone)
    // What the chip stands on (its card or row): the label is moved as far from it as it needs to
    // be read in either theme, and a filled chip's fill as far from its white label.
    property color surface: AppTheme.bgCard
    readonly property color fillColor: filled ? AppTheme.legibleOn(toneColor, "white") : AppTheme.withAlpha(toneColor, 0.12)
    implicitWidth: text.implicitWidth + 16 + (trailingIcon !== "" ? 16 : 0)
    implicitHeight: text.implicitHeight + 6
    radius: 4
    color: fillColor
    AppText {
        id: text
        x: 8
        width: Math.min(implicitWidth, chip.width - 16 - (chip.trailingIcon !== "" ? 16 : 0))
        anchors.verticalCenter: parent.verticalCenter
        text: chip.label
        size: 11
        weight: 700
        letterSpacing: 0.3
        lineHeightFactor: 1.2
        color: chip.filled ? "white" : AppTheme.legibleOn(chip.toneColor, Qt.tint(chip.surface, chip.fillColor))
    }
    SvgIcon {
        visible: chip.trailingIcon !== ""
        x: text.x + text.width + 4
        anchors.verticalCenter: parent.verticalCenter
        width: 12; height: 12
        source: chip.trailingIcon
        color: text.color
    }
}
