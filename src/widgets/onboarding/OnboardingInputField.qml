import QtQuick
import App.Theme

// A labelled text box with a submit button below it at the right. The button is enabled while the
// box holds text other than blanks, the field is not loading and `canSubmit` holds; it hands on
// the trimmed text and leaves the box as it is. `initialValue` is read once, when the field is
// made: a host that wants a fresh box makes a new field.
Column {
    id: field
    property string label
    property string hint
    property string helperText
    property int maxLines: 5
    property bool isLoading: false
    property string submitLabel: "Continue"
    property string initialValue
    property bool canSubmit: true
    // Extra content under the helper text.
    property Component footer
    readonly property string text: box.text
    readonly property bool hasText: box.text.trim().length > 0
    readonly property bool submitEnabled: hasText && !isLoading && canSubmit
    signal submit(string text)
    spacing: 8

    function handleSubmit() {
        if (field.submitEnabled)
            field.submit(box.text.trim())
    }

    Component.onCompleted: box.text = field.initialValue

    AppText {
        visible: field.label.length > 0
        text: field.label
        weight: 500
        color: AppTheme.txtPrimary
    }
    ElegantTextField {
        id: box
        objectName: "inputBox"
        width: parent.width
        hint: field.hint
        maxLines: field.maxLines
        minLines: field.maxLines > 1 ? 2 : 1
        enabled: !field.isLoading
        Accessible.name: field.label
    }
    AppText {
        visible: field.helperText.length > 0
        width: parent.width
        wrapMode: Text.Wrap
        text: field.helperText
        textStyle: "labelSmall"
        color: AppTheme.txtTertiary
    }
    // 20 px above the footer and above the button (the column's spacing gives 8 of each).
    Item { visible: field.footer !== null; width: 1; height: 4 }
    Loader {
        objectName: "inputFooter"
        width: parent.width
        active: field.footer !== null
        visible: active
        sourceComponent: field.footer
    }
    Item { width: 1; height: 12 }
    Item {
        width: parent.width
        height: submitButton.implicitHeight
        PrimaryButton {
            id: submitButton
            objectName: "inputSubmit"
            anchors.right: parent.right
            text: field.isLoading ? "" : field.submitLabel
            enabled: field.submitEnabled
            onClicked: field.handleSubmit()
            SpinnerIndicator {
                visible: field.isLoading
                anchors.centerIn: parent
                width: 20
                height: 20
                strokeWidth: 2
                color: Qt.rgba(1, 1, 1, 0.8)
            }
        }
    }
}
