import QtQuick
import App.Core
import App.Theme

// One conversation in a list: icon, title with its time, the newest message, a chevron.
Item {
    id: row
    property string title
    property string subtitle
    property string iconAsset: "assets/icons/conversation.svg"
    property date timestamp: UiLogic.now()
    signal tapped()
    implicitWidth: 360
    implicitHeight: column.implicitHeight + 40
    Accessible.role: Accessible.Button
    Accessible.name: title

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: mouse.pressed ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : mouse.containsMouse ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.03) : "transparent"
        Behavior on color { ColorAnimation { duration: 200 } }
    }
    SvgIcon { x: 20; y: 22; width: 22; height: 22; source: row.iconAsset; color: AppTheme.txtSecondary }
    Column {
        id: column
        x: 20 + 22 + 16
        y: 20
        width: row.width - x - 8 - 20 - 20
        Item {
            width: parent.width
            height: Math.max(titleText.implicitHeight, timeText.implicitHeight)
            AppText {
                id: titleText
                objectName: "chatTitle"
                width: parent.width - timeText.width - 12
                text: row.title
                textStyle: "bodyMedium"
                weight: 600
                letterSpacing: -0.1
                lineHeightFactor: 1.3
                color: AppTheme.txtPrimary
            }
            AppText {
                id: timeText
                x: parent.width - width
                text: UiLogic.relativeTime(row.timestamp)
                textStyle: "labelSmall"
                size: 11
                weight: 400
                color: AppTheme.txtTertiary
            }
        }
        Item { width: 1; height: 6; visible: row.subtitle.length > 0 }
        AppText {
            objectName: "chatSubtitle"
            visible: row.subtitle.length > 0
            width: parent.width
            text: row.subtitle
            textStyle: "bodySmall"
            lineHeightFactor: 1.45
            letterSpacing: 0.1
            color: AppTheme.txtSecondary
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
    }
    SvgIcon {
        x: row.width - 20 - 20
        y: 28
        width: 20; height: 20
        source: "assets/icons/ui_chevron_right.svg"
        color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.5)
    }
    MouseArea { id: mouse; anchors.fill: parent; hoverEnabled: true; cursorShape: Qt.PointingHandCursor; onClicked: row.tapped() }
}
