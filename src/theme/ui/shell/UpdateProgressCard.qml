import QtQuick
import App.Core
import App.Theme

// The download card at the bottom right of the desktop shell while an update downloads, is ready,
// or failed.
ElegantCard {
    id: card
    objectName: "updateProgressCard"
    visible: UpdateSurfaces.cardVisible
    elevation: "lifted"
    padding: 16
    width: Math.max(280, Math.min(340, implicitWidth))
    UpdateProgress { width: 308 }
}
