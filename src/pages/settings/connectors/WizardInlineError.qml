import QtQuick
import App.Core
import App.Theme

// An error line in red where the wizard names it; nothing while there is no text. The theme's red
// for words: the dark theme's lighter shade reads on its page, the plain red does not.
AppText {
    width: parent ? parent.width : 300
    visible: text.length > 0
    wrapMode: Text.WordWrap
    textStyle: "bodySmall"
    color: AppTheme.errorText
}
