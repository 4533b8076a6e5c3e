import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The top bar of an editor opened over the window: back, the title, "Hide keyboard" while the
// field has the focus, and "Save" (a spinner while `saving`).
Item {
    id: bar
    property string title
    property bool keyboardShown: false
    property bool showSave: true
    property bool saveEnabled: true
    property bool saving: false
    signal back()
    signal hideKeyboard()
    signal save()
    height: 56

    AbstractButton {
        id: backButton
        objectName: "editorBack"
        x: 8; anchors.verticalCenter: parent.verticalCenter
        width: 40; height: 40
        focusPolicy: Qt.StrongFocus
        Accessible.name: "Back"
        onClicked: bar.back()
        background: Rectangle { radius: 20; color: backButton.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"; FocusRing { control: backButton; ringRadius: 20 } }
        contentItem: Item { SvgIcon { anchors.centerIn: parent; width: 20; height: 20; source: "assets/icons/ui_chevron_left.svg"; color: AppTheme.txtPrimary } }
    }
    AppText {
        objectName: "editorTitle"
        anchors { left: backButton.right; leftMargin: 8; right: actions.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        text: bar.title; textFormat: Text.PlainText; size: 17; weight: 600; color: AppTheme.txtPrimary; elide: Text.ElideRight
    }
    Row {
        id: actions
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 4
        SpinnerIndicator { visible: bar.saving; width: 20; height: 20; anchors.verticalCenter: parent.verticalCenter }
        TextActionButton {
            objectName: "editorSave"
            visible: bar.showSave
            enabled: bar.saveEnabled && !bar.saving
            text: "Save"; textColor: enabled ? "#D97548" : AppTheme.txtTertiary
            onClicked: bar.save()
        }
    }
}
