import QtQuick
import App.Core
import App.Theme
import App.Views.Settings

// The check of a store-console wizard: a spinner with its status while the service checks;
// "Validate and continue" when nothing is running; "Couldn't validate" with the check's failure
// and the way back to the credentials (a failed provisioning is told on the last step, not here).
Item {
    id: validating
    property KeyFileLoaderViewModel viewModel
    property string status
    property string detail
    signal validateAgain()
    signal backToCredentials()
    readonly property bool busy: viewModel && viewModel.busy
    readonly property string error: viewModel ? viewModel.checkError : ""

    Column {
        anchors.centerIn: parent
        width: Math.min(520, validating.width - 48)
        spacing: 12
        visible: validating.busy
        SpinnerIndicator { anchors.horizontalCenter: parent.horizontalCenter; width: 36; height: 36; color: AppTheme.accent }
        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: validating.status; weight: 700; wrapMode: Text.WordWrap; color: AppTheme.txtPrimary }
        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: validating.detail; textStyle: "bodySmall"; wrapMode: Text.WordWrap; color: AppTheme.txtSecondary }
    }
    PrimaryButton {
        objectName: "validateAndContinue"
        anchors.centerIn: parent
        visible: !validating.busy && validating.error.length === 0
        text: "Validate and continue"
        onClicked: validating.validateAgain()
    }
    Column {
        anchors.centerIn: parent
        width: Math.min(520, validating.width - 48)
        spacing: 12
        visible: !validating.busy && validating.error.length > 0
        SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 40; source: "assets/icons/ui_alert.svg"; color: "#E53E3E" }
        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "Couldn't validate"; textStyle: "headlineSmall"; weight: 700; color: AppTheme.txtPrimary }
        AppText { objectName: "validationError"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: validating.error; wrapMode: Text.WordWrap; color: AppTheme.txtSecondary }
        Item { width: 1; height: 4 }
        PrimaryButton {
            objectName: "backToCredentials"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Go back to credentials"
            onClicked: validating.backToCredentials()
        }
    }
}
