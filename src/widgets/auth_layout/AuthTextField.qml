import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Common

// The sign-in field style: filled with the card colour, radius 8, a leading icon, a floating
// label; the neutral border at 50 % at rest, 1.5 px accent when focused, the error red in error;
// text 16. The label and the hint are drawn by the field itself: the label always in the label
// style (a field set in another font, such as the spaced code style, does not restyle it), the
// hint while the field is empty and its label has floated.
TextField {
    id: field
    property string label
    property string iconSource: "assets/icons/ui_envelope.svg"
    property bool obscured: false
    property bool inError: false
    property string hint: ""
    property color focusColor: AppTheme.accent
    // The label and the icon while the field has the keys: the focus colour, unless a page's own
    // focus colour is too dark to read on the dark field and the page gives a legible shade.
    property color focusTextColor: focusColor
    readonly property bool empty: length === 0 && preeditText.length === 0
    readonly property bool floated: label.length > 0 && (activeFocus || !empty)

    implicitHeight: 56
    width: parent ? parent.width : 300
    leftPadding: 44
    rightPadding: 16
    topPadding: label.length > 0 ? 22 : 12
    bottomPadding: label.length > 0 ? 6 : 12
    verticalAlignment: TextInput.AlignVCenter
    font.family: AppTheme.fontFamily
    font.pixelSize: 16
    color: enabled ? AppTheme.txtPrimary : AppTheme.txtTertiary
    selectionColor: AppTheme.withAlpha(focusColor, 0.3)
    selectedTextColor: AppTheme.txtPrimary
    // The hint and the label are drawn below; the stock placeholder would take the field's font
    // and hide itself in a centred field while it has the focus.
    placeholderText: ""
    echoMode: obscured ? TextInput.Password : TextInput.Normal
    passwordCharacter: "\u2022"
    selectByMouse: true
    Accessible.name: label
    Accessible.description: hint

    background: Rectangle {
        radius: 8
        color: AppTheme.bgCard
        border.width: field.activeFocus ? 1.5 : 1
        border.color: field.inError ? AppTheme.error
                    : field.activeFocus ? field.focusColor
                    : AppTheme.withAlpha(AppTheme.bdrNeutral, 0.5)
        SvgIcon {
            objectName: "fieldIcon"
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            source: field.iconSource
            color: field.activeFocus ? field.focusTextColor : AppTheme.txtSecondary
        }
        AppText {
            objectName: "fieldLabel"
            visible: field.label.length > 0
            x: field.leftPadding
            width: parent.width - field.leftPadding - field.rightPadding
            y: field.floated ? 6 : (parent.height - height) / 2
            text: field.label
            textStyle: "bodyMedium"
            size: field.floated ? 12 : 16
            color: field.inError ? AppTheme.errorText : field.floated && field.activeFocus ? field.focusTextColor : AppTheme.txtSecondary
        }
        AppText {
            objectName: "fieldHint"
            visible: field.empty && field.hint.length > 0 && (field.floated || field.label.length === 0)
            x: field.leftPadding
            y: field.topPadding
            width: parent.width - field.leftPadding - field.rightPadding
            height: parent.height - field.topPadding - field.bottomPadding
            text: field.hint
            size: field.font.pixelSize
            weight: field.font.weight
            letterSpacing: field.font.letterSpacing
            lineHeightFactor: 1.0
            horizontalAlignment: field.horizontalAlignment
            color: AppTheme.txtTertiary
        }
    }
}
