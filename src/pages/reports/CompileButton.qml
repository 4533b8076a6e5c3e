import QtQuick
import App.Core
import App.Theme

// "Compile mine now": opens the period menu; while a dossier request runs it shows a small white
// spinner in place of its label and takes no press.
PrimaryButton {
    id: button
    property bool compiling: false
    text: compiling ? "" : "Compile mine now"
    enabled: !compiling
    Accessible.name: "Compile mine now"
    SpinnerIndicator {
        objectName: "compileSpinner"
        anchors.centerIn: parent
        width: 18; height: 18
        visible: button.compiling
        color: "white"
    }
}
