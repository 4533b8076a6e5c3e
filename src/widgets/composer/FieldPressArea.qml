import QtQuick

// Laid under a text box's controls over the whole card around it: a press where no control is (the
// card's padding, beside the buttons) puts the keyboard in `textBox`, as a press in the text box
// does, so the keys typed next land there and not on whatever had the keyboard before.
MouseArea {
    property Item textBox: null

    objectName: "composerCardPress"
    anchors.fill: parent
    cursorShape: Qt.IBeamCursor
    onPressed: if (textBox) textBox.forceActiveFocus(Qt.MouseFocusReason)
}
