import QtQuick
import App.Core
import App.Theme
import App.Views.Dev

// One task of the research step: its source tile, label (and, while waiting for an engineer, its
// note) and its status.
Item {
    id: row
    property var substep: ({})
    readonly property string status: substep.status || "queued"
    readonly property bool muted: status === "queued" || status === "waitingFde"
    readonly property string sourceAsset: AppTheme.providerIconAsset(substep.source || "")
    implicitHeight: Math.max(32, labels.implicitHeight) + 24

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: AppTheme.isDark ? Qt.rgba(1, 1, 1, 0.04) : Qt.rgba(1, 1, 1, 0.5)
        border.width: 0.6
        border.color: row.status === "done" ? AppTheme.withAlpha("#D97548", 0.22) : AppTheme.withAlpha(AppTheme.txtTertiary, 0.14)
    }
    Rectangle {
        id: tile
        objectName: "sourceTile"
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        radius: 10
        color: AppTheme.withAlpha(AppTheme.txtTertiary, row.muted ? 0.06 : 0.10)
        SvgIcon {
            objectName: "sourceIcon"
            anchors.centerIn: parent
            width: row.sourceAsset.length > 0 ? 18 : 16
            height: width
            source: row.sourceAsset.length > 0 ? row.sourceAsset
                  : (row.substep.icon && row.substep.icon.length > 0 ? row.substep.icon : LabFixtures.queuedGlyph())
            color: row.muted ? AppTheme.txtTertiary : AppTheme.txtSecondary
        }
    }
    Column {
        id: labels
        x: tile.x + tile.width + 12
        anchors.verticalCenter: parent.verticalCenter
        width: row.width - x - 12 - indicator.width - 16
        spacing: 2
        AppText {
            objectName: "substepLabel"
            width: parent.width
            text: row.substep.label || ""
            size: 14
            weight: Font.DemiBold
            color: row.muted ? AppTheme.txtSecondary : AppTheme.txtPrimary
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }
        AppText {
            objectName: "substepNote"
            visible: row.status === "waitingFde" && (row.substep.note || "").length > 0
            width: parent.width
            text: row.substep.note || ""
            size: 12
            weight: Font.Normal
            italic: true
            color: AppTheme.txtTertiary
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }
    }
    Row {
        id: indicator
        objectName: "statusIndicator"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Item {
            width: 16
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            SvgIcon {
                visible: row.status !== "running"
                anchors.centerIn: parent
                width: row.status === "done" ? 16 : row.status === "queued" ? 12 : 14
                height: width
                source: row.status === "done" ? "assets/icons/ui_check.svg"
                      : row.status === "waitingFde" ? "assets/icons/help.svg" : LabFixtures.queuedGlyph()
                color: row.status === "done" ? "#B85C2E" : AppTheme.txtTertiary
            }
            SpinnerIndicator {
                objectName: "readingSpinner"
                visible: row.status === "running"
                anchors.centerIn: parent
                width: 12
                height: 12
                strokeWidth: 1.5
                color: "#B85C2E"
            }
        }
        AppText {
            objectName: "statusWord"
            anchors.verticalCenter: parent.verticalCenter
            text: row.status === "done" ? "Done" : row.status === "running" ? "Reading" : row.status === "waitingFde" ? "Waiting" : "Queued"
            size: 11
            letterSpacing: 0.4
            weight: row.status === "done" || row.status === "running" ? Font.Bold : Font.DemiBold
            color: row.status === "done" || row.status === "running" ? "#B85C2E" : AppTheme.txtTertiary
        }
    }
}
