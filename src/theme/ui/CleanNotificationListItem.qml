import QtQuick
import App.Core
import App.Theme

// One entry of the notifications inbox; unread rows are tinted and carry a violet dot.
Item {
    id: row
    property string title
    property string body
    property date timestamp: UiLogic.now()
    property bool isRead: false
    property string type
    signal tapped()
    implicitWidth: 360
    implicitHeight: Math.max(column.implicitHeight, 24) + 40
    Accessible.role: Accessible.Button
    Accessible.name: title

    Rectangle {
        anchors.fill: parent
        color: row.isRead ? "transparent" : AppTheme.bgSecondary
    }
    Rectangle {
        anchors.fill: parent
        color: mouse.pressed ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : mouse.containsMouse ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.03) : "transparent"
        Behavior on color { ColorAnimation { duration: 200 } }
    }
    SvgIcon {
        objectName: "notificationIcon"
        x: 20
        y: 22
        width: 22; height: 22
        source: "assets/icons/ui_" + UiLogic.notificationIcon(row.type) + ".svg"
        color: row.isRead ? AppTheme.txtTertiary : "#8B7BB8"
    }
    Column {
        id: column
        x: 20 + 22 + 16
        y: 20
        width: row.width - x - 20 - (row.isRead ? 0 : 12 + 8)
        AppText {
            objectName: "notificationTitle"
            width: parent.width
            text: row.title
            textStyle: "bodyLarge"
            weight: row.isRead ? 400 : 500
            color: AppTheme.txtPrimary
            lineHeightFactor: 1.3
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
        Item { width: 1; height: 6 }
        AppText {
            width: parent.width
            text: row.body
            textStyle: "bodySmall"
            color: AppTheme.txtSecondary
            lineHeightFactor: 1.5
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
        Item { width: 1; height: 8 }
        AppText {
            objectName: "notificationTime"
            width: parent.width
            text: UiLogic.relativeTime(row.timestamp)
            textStyle: "labelSmall"
            size: 11
            color: AppTheme.txtTertiary
        }
    }
    Rectangle {
        objectName: "unreadDot"
        visible: !row.isRead
        x: row.width - 20 - 8
        y: 28
        width: 8; height: 8; radius: 4
        color: "#8B7BB8"
    }
    MouseArea { id: mouse; anchors.fill: parent; hoverEnabled: true; cursorShape: Qt.PointingHandCursor; onClicked: row.tapped() }
}
