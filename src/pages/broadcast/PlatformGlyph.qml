import QtQuick
import App.Theme

// A platform's glyph tinted in its colour; the generic glyph when it has none.
SvgIcon {
    property string asset: ""
    width: 14
    height: width
    source: asset !== "" ? asset : "assets/icons/social-media.svg"
}
