import QtQuick
import App.Theme

// Text edited where it stands: shown as plain text (the hint in the tertiary colour while empty)
// with a text cursor on hover; a tap anywhere on it opens a borderless editor in the same style,
// so the edited text stays where the shown text stood. Escape cancels; losing the focus commits;
// Enter commits only in a one-line editor (maxLines 1), else it breaks the line. The editor exists
// only while editing: each edit starts from the current `text`. `committed(value)` hands the text
// as typed; the owner decides whether it differs and what to send.
Item {
    id: inline
    property string text
    property string hint
    property string textStyle: "bodyMedium"
    property int weight: -1
    property real size: -1
    property int maxLines: 1
    property int minLines: 1
    readonly property bool editing: editorLoader.active
    // The text in the editor while editing.
    property string _draft
    signal committed(string value)

    implicitWidth: 280
    implicitHeight: editing ? editorLoader.height : shown.implicitHeight

    readonly property var _spec: AppTheme.textStyleMap(textStyle)
    readonly property real _pixelSize: size > 0 ? size : _spec.size
    readonly property real _lineHeight: Math.ceil(_pixelSize * _spec.lineHeight)

    function beginEdit() {
        if (!enabled || editing)
            return
        _draft = text
        editorLoader.active = true
    }
    // Ends the edit; a commit hands the typed text on first (the shown text stays the old one
    // until the owner's answer replaces it).
    function _finish(commit) {
        if (!editing)
            return
        const value = _draft
        editorLoader.active = false
        if (commit)
            committed(value)
    }

    AppText {
        id: shown
        objectName: "inlineShown"
        visible: !inline.editing
        width: inline.width
        text: inline.text.length > 0 ? inline.text : inline.hint
        textStyle: inline.textStyle
        weight: inline.weight
        size: inline.size
        color: inline.text.length > 0 ? AppTheme.txtPrimary : AppTheme.txtTertiary
        wrapMode: inline.maxLines > 1 ? Text.Wrap : Text.NoWrap
        elide: Text.ElideRight
        // The editor's line limit bounds the editing only; the shown text wraps in full.
        maximumLineCount: inline.maxLines > 1 ? 10000 : 1
    }
    MouseArea {
        objectName: "inlineTapTarget"
        anchors.fill: parent
        enabled: !inline.editing
        cursorShape: Qt.IBeamCursor
        onClicked: inline.beginEdit()
    }
    Loader {
        id: editorLoader
        active: false
        width: inline.width
        sourceComponent: Item {
            id: box
            width: editorLoader.width
            height: Math.min(Math.max(field.contentHeight, inline.minLines * inline._lineHeight), inline.maxLines * inline._lineHeight)
            property bool _closing: false
            Flickable {
                id: flick
                anchors.fill: parent
                contentWidth: width
                contentHeight: field.contentHeight
                clip: true
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
                TextEdit {
                    id: field
                    objectName: "inlineEditor"
                    width: flick.width
                    onTextChanged: inline._draft = text
                    textFormat: TextEdit.PlainText
                    wrapMode: inline.maxLines > 1 ? TextEdit.Wrap : TextEdit.NoWrap
                    font: shown.font
                    color: AppTheme.txtPrimary
                    selectByMouse: true
                    selectionColor: AppTheme.withAlpha(AppTheme.accent, 0.3)
                    selectedTextColor: AppTheme.txtPrimary
                    cursorDelegate: Rectangle { width: 1.5; color: AppTheme.accent; visible: field.activeFocus && field.cursorVisible }
                    Keys.onEscapePressed: (event) => { event.accepted = true; box._closing = true; inline._finish(false) }
                    Keys.onReturnPressed: (event) => {
                        if (inline.maxLines > 1) { event.accepted = false; return }
                        box._closing = true
                        inline._finish(true)
                    }
                    Keys.onEnterPressed: (event) => {
                        if (inline.maxLines > 1) { event.accepted = false; return }
                        box._closing = true
                        inline._finish(true)
                    }
                    onActiveFocusChanged: if (!activeFocus && !box._closing) { box._closing = true; inline._finish(true) }
                    onCursorRectangleChanged: {
                        if (cursorRectangle.y < flick.contentY)
                            flick.contentY = cursorRectangle.y
                        else if (cursorRectangle.y + cursorRectangle.height > flick.contentY + flick.height)
                            flick.contentY = cursorRectangle.y + cursorRectangle.height - flick.height
                    }
                }
            }
            AppText {
                objectName: "inlineHint"
                visible: field.text.length === 0
                width: parent.width
                text: inline.hint
                textStyle: inline.textStyle
                weight: inline.weight
                size: inline.size
                color: AppTheme.txtTertiary
            }
            Component.onCompleted: {
                field.text = inline._draft
                field.cursorPosition = field.length
                field.forceActiveFocus()
            }
        }
    }
}
