import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// The "Copy" bottom sheet: the user ID (the acting leader's while acting for one), the auth token
// (read only when tapped, copied as a secret, never shown) and the version number. A row copies
// only when tapped; a row without a value is shown disabled. Create it, then open(); when it closes
// the keyboard goes back to what held it.
AppPopup {
    id: sheet
    objectName: "copySheet"
    property var options: DiagnosticsActions.copyOptions()
    modal: true
    parent: T.Overlay.overlay
    width: parent ? parent.width : 400
    y: parent ? parent.height - height : 0
    padding: 0
    background: Item {}
    contentItem: Rectangle {
        implicitHeight: copyColumn.implicitHeight + 8
        color: AppTheme.bgCard
        radius: 20
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 20; color: AppTheme.bgCard }
        Column {
            id: copyColumn
            width: parent.width
            Item { width: 1; height: 12 }
            Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 36; height: 4; radius: 2; color: AppTheme.bdrMedium }
            Item { width: 1; height: 8 }
            AppText { x: 24; topPadding: 8; bottomPadding: 8; text: "Copy"; size: 17; weight: 600; color: AppTheme.txtPrimary }
            CopySheetRow {
                objectName: "copyUserId"
                title: "User ID"
                subtitle: sheet.options.userId || ""
                glyph: "assets/icons/ui_person.svg"
                enabled: (sheet.options.userId || "") !== ""
                onActivated: { sheet.close(); DiagnosticsActions.copyUserId() }
            }
            CopySheetRow {
                objectName: "copyAuthToken"
                title: "Auth Token"
                subtitle: "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022"
                glyph: "assets/icons/ui_seal_check.svg"
                enabled: !DiagnosticsActions.tokenBusy
                onActivated: { sheet.close(); DiagnosticsActions.copyAuthToken() }
            }
            CopySheetRow {
                objectName: "copyVersion"
                title: "Version Number"
                subtitle: sheet.options.version || ""
                glyph: "assets/icons/ui_info.svg"
                enabled: (sheet.options.version || "") !== ""
                onActivated: { sheet.close(); DiagnosticsActions.copyVersion() }
            }
            Item { width: 1; height: 8 }
        }
    }

    component CopySheetRow: AbstractButton {
        id: copyRow
        property string title
        property string subtitle
        property string glyph
        signal activated()
        width: parent ? parent.width : 0
        height: 60
        focusPolicy: enabled ? Qt.StrongFocus : Qt.NoFocus
        Accessible.name: title
        onClicked: activated()
        Keys.onReturnPressed: if (enabled) activated()
        opacity: enabled ? 1 : 0.5
        background: Rectangle { color: copyRow.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"; FocusRing { control: copyRow; ringRadius: 8 } }
        contentItem: Item {
            SvgIcon { x: 24; anchors.verticalCenter: parent.verticalCenter; width: 20; height: 20; source: copyRow.glyph; color: AppTheme.txtSecondary }
            Column {
                x: 60; anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 84
                AppText { text: copyRow.title; color: AppTheme.txtPrimary }
                AppText { objectName: "copyRowSubtitle"; visible: copyRow.subtitle !== ""; width: parent.width; text: copyRow.subtitle; size: 12; color: AppTheme.txtTertiary }
            }
        }
    }
}
