import QtQuick
import App.Core
import App.Theme
import App.Views.Common

// The one-time code field of the identity pages: "Verification Code" with the hint "000000", a
// lock icon, at most 6 characters, centred in the spaced code style (20 px, weight 600, letter
// spacing 8).
AuthTextField {
    label: "Verification Code"
    hint: "000000"
    iconSource: "assets/icons/password.svg"
    maximumLength: 6
    horizontalAlignment: TextInput.AlignHCenter
    font.pixelSize: 20
    font.weight: Font.DemiBold
    font.letterSpacing: 8
    inputMethodHints: Qt.ImhDigitsOnly
    implicitHeight: 60
}
