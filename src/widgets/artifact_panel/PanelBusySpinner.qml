import QtQuick
import App.Theme

// A thin circular spinner of the panel's chrome.
SpinnerIndicator {
    property real size: 17
    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    strokeWidth: 1.5
    sweepDegrees: 270
}
