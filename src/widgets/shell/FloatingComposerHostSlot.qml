import QtQuick

// Where the app-wide floating composer sits, pinned to the left, right and bottom of the main
// pane (desktop) or of the page (narrow). The composer decides by itself when it is visible and
// reports its own height; until it exists the slot is empty.
Item {
    objectName: "floatingComposerHost"
    implicitHeight: 0
}
