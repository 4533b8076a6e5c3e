import QtQuick
import App.Core
import App.Theme

// An indeterminate circular spinner (a quarter arc turning over an optional track).
ArcSpinner {
    id: spinner
    property int cycleMs: 1000
    implicitWidth: 32
    implicitHeight: 32
    turn: 1.0
    sweepDegrees: 90
    NumberAnimation on v { from: 0; to: 1; duration: spinner.cycleMs; loops: Animation.Infinite; running: spinner.visible }
}
