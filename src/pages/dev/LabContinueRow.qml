import QtQuick
import App.Core
import App.Theme

// The foot of a lab step: right-aligned, an optional text action and the 48-px primary button.
// Both take a press and do nothing.
Item {
    id: foot
    property string label: "Continue"
    property string secondaryLabel: ""
    property bool primaryEnabled: true
    width: parent ? parent.width : 0
    implicitHeight: 48
    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        TextActionButton {
            objectName: "secondaryAction"
            visible: foot.secondaryLabel.length > 0
            anchors.verticalCenter: parent.verticalCenter
            text: foot.secondaryLabel
            textStyle: "labelMedium"
            textWeight: 600
            textColor: AppTheme.txtSecondary
            onClicked: {}
        }
        PrimaryButton {
            objectName: "continueButton"
            buttonHeight: 48
            text: foot.label
            enabled: foot.primaryEnabled
            onClicked: {}
        }
    }
}
