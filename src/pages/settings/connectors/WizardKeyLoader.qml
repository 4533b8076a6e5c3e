import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// The key loader of the store-console wizards: choose the file or paste it, then the loaded-key
// box (the label, the wizard's further line, "Clear") and the loading error in red. The key itself
// is never shown.
Column {
    id: loader
    property KeyFileLoaderViewModel viewModel
    property var picker: null
    width: parent ? parent.width : 400
    spacing: 10

    Connections {
        target: loader.viewModel
        function onPickKeyFileRequested(title, nameFilters) { if (loader.picker) loader.picker.pick(title, nameFilters) }
    }
    Connections {
        target: loader.picker
        ignoreUnknownSignals: true
        function onPicked(file) { loader.viewModel.keyFilePicked(file) }
        function onCancelled() { loader.viewModel.keyFileCancelled() }
    }

    Row {
        spacing: 8
        PrimaryButton {
            objectName: "chooseKeyFile"
            text: loader.viewModel ? loader.viewModel.fileButtonLabel : ""
            iconSource: "assets/icons/ui_upload.svg"
            onClicked: loader.viewModel.pickKeyFile()
        }
        TextActionButton {
            objectName: "pasteKey"
            anchors.verticalCenter: parent.verticalCenter
            text: "Paste"
            textColor: AppTheme.accent
            onClicked: loader.viewModel.pasteKey()
        }
    }
    Rectangle {
        objectName: "loadedKeyBox"
        visible: loader.viewModel && loader.viewModel.hasKey
        width: loader.width
        height: Math.max(48, boxTexts.implicitHeight + 20)
        radius: 6
        color: AppTheme.bgSecondary
        border.width: 1
        border.color: AppTheme.bdrLight
        SvgIcon { x: 12; anchors.verticalCenter: parent.verticalCenter; width: 20; height: 20; source: "assets/icons/ui_document.svg"; color: AppTheme.accent }
        Column {
            id: boxTexts
            x: 44
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 44 - 48
            spacing: 2
            AppText { objectName: "loadedKeyLabel"; width: parent.width; text: loader.viewModel ? loader.viewModel.loadedLabel : ""; weight: 600; color: AppTheme.txtPrimary }
            AppText {
                objectName: "loadedKeyDetail"
                width: parent.width
                visible: text.length > 0
                text: loader.viewModel ? loader.viewModel.keyDetail : ""
                // The whole address, wrapped where it must be: the user checks it against Play Console.
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                textStyle: "bodySmall"
                color: AppTheme.txtSecondary
            }
        }
        ToolButton {
            id: clearButton
            objectName: "clearKey"
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            Accessible.name: "Clear"
            AppToolTip { text: "Clear"; visible: clearButton.hovered }
            contentItem: Item { SvgIcon { anchors.centerIn: parent; width: 16; height: 16; source: "assets/icons/ui_close.svg"; color: AppTheme.txtSecondary } }
            background: Rectangle { radius: 18; color: clearButton.hovered ? AppTheme.bdrLight : "transparent"; FocusRing { control: clearButton; ringRadius: 18 } }
            onClicked: loader.viewModel.clearKey()
        }
    }
    WizardInlineError { objectName: "keyError"; text: loader.viewModel ? loader.viewModel.keyError : "" }
}
