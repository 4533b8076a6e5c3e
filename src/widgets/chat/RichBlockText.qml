import QtQuick
import App.Core
import App.Theme

// One block's inline text. Its rich text is built in C++ from escaped text (emphasis, inline code
// and vetted links only), so nothing an answer holds can add markup or fetch a resource here.
TextEdit {
    property string html: ""
    property int pixelSize: 16
    property int weight: Font.Normal
    property real letterSpacing: 0.2
    text: html
    textFormat: TextEdit.RichText
    readOnly: true
    selectByMouse: true
    activeFocusOnPress: false
    wrapMode: TextEdit.Wrap
    color: AppTheme.txtPrimary
    selectionColor: AppTheme.withAlpha(AppTheme.accent, 0.3)
    font.family: AppTheme.fontFamily
    font.pixelSize: pixelSize
    font.weight: weight
    font.letterSpacing: letterSpacing
    onLinkActivated: (link) => ChatTools.openLink(link)
    HoverHandler { cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor }
}
