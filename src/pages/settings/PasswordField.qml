import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A single-line password field of the privacy page: its label inside the border (small and on top
// once the field has focus or text), the text hidden behind "•", an optional line under it.
Column {
    id: field
    property alias text: input.text
    property string label
    property string helpText
    readonly property alias input: input
    spacing: 4
    width: parent ? parent.width : 320

    Rectangle {
        width: parent.width
        height: 56
        radius: 8
        color: AppTheme.bgCard
        border.width: input.activeFocus ? 1 : 0.6
        border.color: input.activeFocus ? AppTheme.accent : AppTheme.bdrLight
        readonly property bool floated: input.activeFocus || input.text.length > 0
        AppText {
            id: caption
            x: 16
            y: parent.floated ? 6 : (parent.height - height) / 2
            text: field.label
            size: parent.floated ? 11 : 15
            color: input.activeFocus ? (AppTheme.accentAdaptedFor(AppTheme.isDark, AppTheme.accent)) : AppTheme.txtSecondary
        }
        TextField {
            id: input
            objectName: "passwordInput_" + field.label
            x: 4
            y: 18
            width: parent.width - 8
            height: 34
            echoMode: TextInput.Password
            passwordCharacter: "\u2022"
            color: AppTheme.txtPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 15
            leftPadding: 12
            background: Item {}
            selectByMouse: true
            Accessible.name: field.label
        }
        FocusRing { control: input; ringRadius: 8 }
    }
    AppText {
        visible: field.helpText !== ""
        leftPadding: 4
        width: parent.width
        text: field.helpText
        size: 12
        color: AppTheme.txtTertiary
    }
}
