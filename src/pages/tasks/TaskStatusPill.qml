import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A task's status as a small coloured label, with an optional chevron; tappable when `tappable`.
AbstractButton {
    id: pill
    property string status: "PENDING"
    // The words shown; the status's own label unless a caller has them already.
    property string label: TaskVisuals.statusLabel(status)
    property bool chevron: false
    property bool tappable: false
    readonly property color tone: TaskVisuals.statusColor(status, AppTheme.txtSecondary, AppTheme.txtTertiary)
    implicitWidth: row.implicitWidth + 14
    implicitHeight: 22
    enabled: tappable
    focusPolicy: tappable ? Qt.StrongFocus : Qt.NoFocus
    Accessible.name: "Status: " + pill.label
    HoverHandler { cursorShape: pill.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor }
    background: Rectangle {
        radius: 6
        color: AppTheme.withAlpha(pill.tone, 0.10)
        border.width: 1
        border.color: AppTheme.withAlpha(pill.tone, 0.22)
        FocusRing { control: pill; ringRadius: 6 }
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 3
            AppText { objectName: "statusPillLabel"; text: pill.label; textStyle: "labelSmall"; weight: 500; color: pill.tone }
            SvgIcon { visible: pill.chevron; anchors.verticalCenter: parent.verticalCenter; width: 10; height: 10; source: "assets/icons/ui_chevron_down.svg"; color: AppTheme.withAlpha(pill.tone, 0.7) }
        }
    }
}
