import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A single-line field of a wizard: the hint in small secondary text, a filled box with a light
// outline, an accent outline while focused. A secret field shows bullets only, with no
// suggestions or smart punctuation.
TextField {
    id: field
    property string hint
    property bool secret: false
    width: parent ? parent.width : 300
    height: 44
    placeholderText: hint
    placeholderTextColor: AppTheme.txtTertiary
    echoMode: secret ? TextInput.Password : TextInput.Normal
    passwordCharacter: "•"
    inputMethodHints: secret ? (Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase)
                             : (Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase)
    selectByMouse: true
    font: AppTheme.font("bodyMedium", -1, 15)
    color: AppTheme.txtPrimary
    leftPadding: 12
    rightPadding: 12
    Accessible.name: hint
    background: Rectangle {
        radius: 6
        color: AppTheme.bgSecondary
        border.width: field.activeFocus ? 1.5 : 1
        border.color: field.activeFocus ? AppTheme.accent : AppTheme.bdrLight
    }
}
