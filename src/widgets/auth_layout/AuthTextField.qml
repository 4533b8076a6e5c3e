import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme
import App.Views

// The sign-in field style: filled, radius 8, leading icon, accent border when focused, error
// border when in error; text 16.
TextField {
    id: field
    property string label
    property string glyph: "\u2709"
    property bool obscured: false
    property bool inError: false
    property string hint: ""
    implicitHeight: 54
    width: parent ? parent.width : 300
    leftPadding: 44
    font.pixelSize: 16
    color: ShellTheme.txtPrimary
    // Focused, the floating label names the field: the placeholder gives only the hint, so the
    // name never shows twice.
    placeholderText: activeFocus ? hint : label
    placeholderTextColor: ShellTheme.txtTertiary
    echoMode: obscured ? TextInput.Password : TextInput.Normal
    passwordCharacter: "\u2022"
    selectByMouse: true
    Accessible.name: label
    background: Rectangle {
        radius: 8
        color: ShellTheme.card
        border.width: field.activeFocus ? 1.5 : 1
        border.color: field.inError ? ShellTheme.error
                    : field.activeFocus ? ShellTheme.accent
                    : Qt.rgba(ShellTheme.border.r, ShellTheme.border.g, ShellTheme.border.b, 0.5)
        Item {
            // a small padlock
            visible: field.glyph === "lock"
            x: 15
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 16
            Rectangle { x: 3; y: 0; width: 8; height: 10; radius: 4; color: "transparent"; border.width: 1.6; border.color: ShellTheme.txtSecondary }
            Rectangle { y: 6; width: 14; height: 10; radius: 2; color: ShellTheme.txtSecondary }
        }
        Text {
            textFormat: Text.PlainText
            visible: field.glyph !== "lock"
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            text: field.glyph
            font.pixelSize: 16
            color: ShellTheme.txtSecondary
        }
        Text {
            textFormat: Text.PlainText
            visible: field.text !== "" || field.activeFocus
            x: 44
            y: 4
            text: field.label
            font.pixelSize: 11
            color: field.activeFocus ? ShellTheme.accent : ShellTheme.txtTertiary
        }
    }
    topPadding: 18
}
