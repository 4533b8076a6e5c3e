import QtQuick
import App.Core
import App.Theme

// A fenced code block: coloured code on the fixed light code background in both themes, with a
// copy button over its top right corner.
Rectangle {
    id: root
    property string code: ""
    property string codeHtml: ""
    property string language: ""
    implicitHeight: codeText.implicitHeight + 32
    radius: 10
    color: "#FAFAFB"
    border.color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.18)

    TextEdit {
        id: codeText
        objectName: "codeText"
        x: 14; y: 16
        width: parent.width - 28 - copy.width
        text: root.codeHtml
        textFormat: TextEdit.RichText
        readOnly: true
        selectByMouse: true
        activeFocusOnPress: false
        // Long lines wrap between words (the highlighter leaves a space there to break at), and
        // inside a word only when it is wider than the block.
        wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
        color: "#383A42"
        font.family: AppTheme.monoFontFamily
        font.pixelSize: 13
    }

    CopyButton {
        id: copy
        objectName: "codeCopyButton"
        anchors { top: parent.top; topMargin: 16 - 6; right: parent.right; rightMargin: 8 }
        copyText: root.code
        code: true
        iconSize: 15
        idleTip: "Copy"
        // The code background is light in both themes: so is the button's.
        surface: Qt.rgba(1, 1, 1, 0.7)
        iconColor: "#6B7280"
    }
}
