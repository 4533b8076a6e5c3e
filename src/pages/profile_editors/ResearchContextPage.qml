import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme
import App.Views.Home

// The research context editor: the text given (or the profile's when none is given), saved to
// the profile; leaving with changes asks whether to save. `finished` tells the caller it closed.
Popup {
    id: editor
    objectName: "researchContextPage"
    property string researchContext: ""
    property bool readOnly: false
    signal finished()
    readonly property bool dirty: field.text !== research.text
    modal: true
    parent: T.Overlay.overlay
    x: 0; y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 600
    padding: 0
    closePolicy: Popup.NoAutoClose
    background: Rectangle { color: AppTheme.bg }
    onOpened: research.start(researchContext)
    onClosed: finished()

    ResearchContextViewModel {
        id: research
        objectName: "researchContextViewModel"
        onTextChanged: field.text = text
        onDone: editor.close()
    }

    function leave() {
        if (!dirty || readOnly) { close(); return }
        pendingLeave.target = DialogService.openUnsavedChanges("Do you want to save your changes before leaving?")
    }

    Connections {
        id: pendingLeave
        target: null
        function onFinished(result) {
            pendingLeave.target = null
            if (result === "save") research.save(field.text)
            else if (result === "discard") editor.close()
        }
    }

    contentItem: Item {
        Keys.onEscapePressed: editor.leave()
        Item {
            id: bar
            width: parent.width; height: 56
            AbstractButton {
                id: back
                objectName: "editorBack"
                x: 8; anchors.verticalCenter: parent.verticalCenter
                width: 40; height: 40
                focusPolicy: Qt.StrongFocus
                Accessible.name: "Back"
                onClicked: editor.leave()
                background: Rectangle { radius: 20; color: back.hovered ? AppTheme.subtleOverlay(0.06) : "transparent"; FocusRing { control: back; ringRadius: 20 } }
                contentItem: Item { SvgIcon { anchors.centerIn: parent; width: 20; height: 20; source: "assets/icons/ui_chevron_left.svg"; color: AppTheme.txtPrimary } }
            }
            AppText { anchors { left: back.right; leftMargin: 8; verticalCenter: parent.verticalCenter }
                      text: "Research Context"; size: 17; weight: 600; color: AppTheme.txtPrimary }
            TextActionButton {
                objectName: "editorSave"
                visible: !editor.readOnly
                enabled: !research.busy
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                text: "Save"; textColor: "#D97548"
                onClicked: research.save(field.text)
            }
        }
        PageStates {
            anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
            viewModel: research
            skeleton: Item { SpinnerIndicator { anchors.centerIn: parent; width: 24; height: 24 } }
            content: Item {}
            onRetry: research.start("")
        }
        ScrollView {
            visible: !research.loading && research.errorMessage === ""
            anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
            TextArea {
                id: field
                objectName: "editorField"
                readOnly: editor.readOnly
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                font.pixelSize: 16
                color: AppTheme.txtPrimary
                background: Rectangle { radius: 12; color: AppTheme.bgCard; border.width: field.activeFocus ? 2 : 0.5
                                        border.color: field.activeFocus ? AppTheme.accent : AppTheme.bdrHairline }
            }
        }
    }
}
