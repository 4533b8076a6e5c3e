import QtQuick
import QtQuick.Controls

// A row pressed as a whole (a drawer tile, a menu row, a card in a popup, a section header, a
// suggestion): Space, Return and Enter open it, as they press every theme button. Opening a row
// often closes its popup or makes its list again, which destroys the row; the keys hand the click
// on to the next turn of the event loop so that the row is not destroyed inside its own key
// handler; a row destroyed, hidden (its popup closed) or disabled by then is not opened.
ItemDelegate {
    id: control
    focusPolicy: Qt.StrongFocus
    function openFromKeys() {
        if (control.enabled && control.visible)
            control.clicked()
    }
    Keys.onReturnPressed: Qt.callLater(control.openFromKeys)
    Keys.onEnterPressed: Qt.callLater(control.openFromKeys)
}
