import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Chat

// A Markdown document on its sheet: rendered as a digest in preview, in a plain-text editor in
// edit mode, whose every change goes into the document (which keeps its own unsaved state).
Item {
    id: root
    property var buffer
    property bool editing: false
    MarkdownDocumentModel { id: doc; buffer: root.buffer }

    DocumentSheet {
        objectName: "markdownPreview"
        visible: !root.editing
        anchors.fill: parent
        contentImplicitHeight: preview.height
        MarkdownText { id: preview; width: parent.width; text: doc.text; variant: "digest" }
    }
    DocumentSheet {
        id: editorSheet
        objectName: "markdownEditor"
        visible: root.editing
        anchors.fill: parent
        contentImplicitHeight: editor.implicitHeight
        AppTextArea {
            id: editor
            objectName: "markdownEditorField"
            width: parent.width
            // The whole sheet is the editor: a press below a short document's last line puts the
            // caret after it, as any editor does, and the keys typed next go into the document.
            height: Math.max(implicitHeight, parent.height)
            text: doc.text
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font.family: AppTheme.monoFontFamily
            font.pixelSize: 16
            font.letterSpacing: 0.2
            padding: 0
            color: AppTheme.txtPrimary
            placeholderText: "Start typing Markdown\u2026"
            placeholderTextColor: AppTheme.txtTertiary
            cursorDelegate: Rectangle { width: 2; color: AppTheme.accent; visible: editor.cursorVisible }
            selectionColor: AppTheme.withAlpha("#D97548", 0.25)
            background: null
            // Paragraphs 1.7 lines apart, as the preview's reading text.
            TextLineHeight { document: editor.textDocument; factor: 1.7 }
            onTextChanged: doc.text = text
            // The caret stays in sight, 20 px clear of the area's edges.
            onCursorRectangleChanged: {
                const top = 24 + 48 + cursorRectangle.y - 20
                const bottom = 24 + 48 + cursorRectangle.y + cursorRectangle.height + 20
                if (top < editorSheet.contentY)
                    editorSheet.contentY = Math.max(0, top)
                else if (bottom > editorSheet.contentY + editorSheet.height)
                    editorSheet.contentY = bottom - editorSheet.height
            }
        }
    }
}
