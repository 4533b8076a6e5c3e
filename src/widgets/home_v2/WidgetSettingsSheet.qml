import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme
import App.Views.Dashboard

// "Tune this widget": the watched subject (which can be cleared), what to watch for and how to
// help, saved with one request of only the changed settings. On a window at least 600 wide it is
// a centred dialog at most 520 wide; narrower, a sheet from the bottom. A tap outside or Escape
// closes it without saving, except while a save is out.
AppPopup {
    id: sheet
    objectName: "widgetSettingsSheet"
    property alias settings: form.settings
    property alias model: form
    readonly property real windowWidth: parent ? parent.width : 1440
    readonly property real windowHeight: parent ? parent.height : 900
    readonly property bool asDialog: windowWidth >= 600

    parent: T.Overlay.overlay
    modal: true
    // While a save is out it stays open: closed, its refusal would be shown nowhere and the texts
    // typed would be gone.
    closePolicy: form.saving ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    width: asDialog ? Math.min(520, windowWidth - 40) : windowWidth - 24
    height: Math.min(card.implicitHeight, windowHeight - (asDialog ? 48 : 12))
    x: (windowWidth - width) / 2
    y: asDialog ? (windowHeight - height) / 2 : windowHeight - height - 12
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.32) }
    background: Item {}
    onAboutToHide: form.dismiss()
    onOpened: focusArea.forceActiveFocus()

    // The service took the settings: the tile that opened the sheet reads itself again.
    signal saved()

    WidgetSettingsSheetModel {
        id: form
        onCloseRequested: function(saved) {
            if (saved)
                sheet.saved()
            sheet.close()
        }
    }

    contentItem: Flickable {
        contentHeight: card.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ElegantCard {
            id: card
            width: parent.width
            radius: 12
            horizontalPadding: 20
            verticalPadding: 18
            ElegantSectionLabel { text: "Tune this widget" }
            Item { width: 1; height: 16 }

            AppText { text: "What is this watching?"; size: 14; weight: 600; color: AppTheme.txtPrimary }
            Item { width: 1; height: 6 }
            Rectangle {
                objectName: "subjectField"
                width: parent.width
                height: 44
                radius: 6
                color: AppTheme.fieldFill
                AppText {
                    objectName: "subjectName"
                    x: 12
                    width: parent.width - 24 - (clearSubject.visible ? clearSubject.width : 0)
                    anchors.verticalCenter: parent.verticalCenter
                    text: form.hasSubject ? form.subjectName : "Nothing in particular yet"
                    size: 16
                    color: form.hasSubject ? AppTheme.txtPrimary : AppTheme.withAlpha(AppTheme.txtTertiary, 0.6)
                }
                TileIconButton {
                    id: clearSubject
                    objectName: "clearSubject"
                    visible: form.hasSubject
                    enabled: !form.saving
                    anchors.right: parent.right; anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    code: 0xF0156
                    tint: AppTheme.txtSecondary
                    tip: "Stop watching this"
                    onClicked: form.clearSubject()
                }
            }
            Item { width: 1; height: 20 }

            LabelledArea {
                id: focusArea
                objectName: "focusArea"
                label: "What I'm watching for"
                hint: "e.g. spikes in mortality, anything off-trend at peak hour"
                lines: 4
                initial: form.initialFocus
            }
            Item { width: 1; height: 20 }
            LabelledArea {
                id: policyArea
                objectName: "policyArea"
                label: "How I should help"
                hint: "e.g. ping me on WhatsApp when anything looks wrong"
                lines: 3
                initial: form.initialPolicy
            }

            Item { width: 1; height: 12; visible: form.error !== "" }
            AppText {
                objectName: "settingsError"
                width: parent.width
                visible: form.error !== ""
                text: form.error
                wrapMode: Text.Wrap; elide: Text.ElideNone
                size: 14; weight: 300
                color: AppTheme.errorText
            }
            Item { width: 1; height: 20 }
            Row {
                anchors.right: parent.right
                spacing: 8
                TextActionButton {
                    objectName: "settingsCancel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Cancel"
                    textWeight: 400
                    enabled: !form.saving
                    onClicked: sheet.close()
                }
                PrimaryButton {
                    id: saveButton
                    objectName: "settingsSave"
                    text: form.saving ? "" : "Save"
                    enabled: !form.saving
                    onClicked: form.save(focusArea.text, policyArea.text)
                    SpinnerIndicator {
                        anchors.centerIn: parent
                        visible: form.saving
                        width: 18; height: 18
                    }
                }
            }
        }
    }

    component LabelledArea: Column {
        id: area
        property string label
        property string hint
        property int lines: 3
        property string initial
        readonly property alias text: edit.text
        width: parent ? parent.width : 0
        spacing: 6
        function forceActiveFocus() { edit.forceActiveFocus() }
        onInitialChanged: edit.text = initial
        AppText { text: area.label; size: 14; weight: 600; color: AppTheme.txtPrimary }
        Rectangle {
            width: parent.width
            height: edit.lineH * area.lines + 24
            radius: 6
            color: AppTheme.fieldFill
            border.width: edit.activeFocus ? 2 : 0
            border.color: AppTheme.withAlpha(AppTheme.primary, 0.6)
            // The box stays its lines high: what is typed past them scrolls inside it, the caret
            // kept in sight.
            TextScrollView {
                anchors.fill: parent
                AppTextArea {
                    id: edit
                    readonly property real lineH: Math.ceil(16 * 1.55)
                    objectName: "editor"
                    padding: 12
                    enabled: !form.saving
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                    color: AppTheme.txtPrimary
                    placeholderText: area.hint
                    placeholderTextColor: AppTheme.withAlpha(AppTheme.txtTertiary, 0.6)
                    background: null
                    Accessible.name: area.label
                    // Input past the limit is refused (a paste is cut at it), in characters.
                    maxLength: form.maxLength
                }
            }
        }
        TextAreaCounter {
            anchors.right: parent.right
            area: edit
        }
    }
}
