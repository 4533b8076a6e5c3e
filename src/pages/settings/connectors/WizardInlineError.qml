import QtQuick
import App.Core
import App.Theme

// An error line in red where the wizard names it; nothing while there is no text.
AppText {
    width: parent ? parent.width : 300
    visible: text.length > 0
    wrapMode: Text.WordWrap
    textStyle: "bodySmall"
    color: "#E53E3E"
}
