import QtQuick
import App.Core
import App.Theme

// A provider's square: its white icon on the brand colour; a neutral row's line icon in the
// secondary text colour on a bordered square; for a provider without a look, an empty bordered
// square.
Rectangle {
    id: glyph
    property string brandColor: ""
    property string asset: ""
    property bool known: false
    property bool neutral: false
    // The line icon of a neutral row (and of an assisted category).
    property string neutralIcon: "assets/icons/ui_briefcase.svg"
    readonly property bool branded: known && !neutral && brandColor.length > 0
    objectName: "providerGlyph"
    width: 44
    height: 44
    radius: 10
    color: branded ? brandColor : AppTheme.bgSecondary
    border.width: branded ? 0 : 1
    border.color: AppTheme.bdrLight
    SvgIcon {
        objectName: "glyphIcon"
        anchors.centerIn: parent
        width: 22
        height: 22
        visible: glyph.known
        source: glyph.branded ? glyph.asset : glyph.neutralIcon
        color: glyph.branded ? "white" : AppTheme.txtSecondary
    }
}
