import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Chat

// A Markdown document: the conversation's Markdown rendering in preview, a plain-text editor in
// edit mode whose every change goes into the document.
Item {
    id: root
    property var buffer
    property bool editing: false
    MarkdownDocumentModel { id: doc; buffer: root.buffer }

    Flickable {
        objectName: "markdownPreview"
        visible: !root.editing
        anchors.fill: parent
        anchors.margins: 20
        contentHeight: preview.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        MarkdownText { id: preview; width: parent.width; text: doc.text }
    }
    ScrollView {
        objectName: "markdownEditor"
        visible: root.editing
        anchors.fill: parent
        TextArea {
            id: editor
            text: doc.text
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font.family: "JetBrains Mono"
            font.pixelSize: 14
            padding: 20
            color: AppTheme.txtPrimary
            selectionColor: AppTheme.withAlpha("#D97548", 0.25)
            background: Rectangle { color: "transparent" }
            onTextChanged: doc.text = text
        }
    }
}
