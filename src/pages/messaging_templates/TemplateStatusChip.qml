import QtQuick
import App.Theme

// The review status of a template as a pill; a rejected template's reason shows on hover.
Rectangle {
    id: chip
    property string status: "DRAFT"
    property string label: ""
    property string reason: ""
    // What the chip stands on (its row).
    property color surface: AppTheme.bgCard
    readonly property bool hasReason: status === "REJECTED" && reason.length > 0
    // Text colour, fill colour and fill opacity by status.
    readonly property var look: ({
        "PENDING_APPROVAL": ["#CA5D00", "#FFF4E1", 0.55],
        "APPROVED": ["#0F7B0F", "#2D8B3D", 0.04],
        "REJECTED": ["#E53E3E", "#FFE7E8", 0.60],
        "PAUSED": ["#8C837A", "#FFF4E1", 0.35]
    })
    readonly property var own: look[status]
    objectName: "statusChip"
    implicitWidth: chipText.implicitWidth + 20
    implicitHeight: 24
    radius: height / 2
    // The light fills are for a light card; the dark theme tints the chip with its own colour.
    readonly property color fill: !own ? AppTheme.withAlpha(AppTheme.bdrNeutral, 0.10)
                                       : AppTheme.isDark ? AppTheme.accentBgTintFor(true, own[0]) : AppTheme.withAlpha(own[1], own[2])
    color: fill
    AppText {
        id: chipText
        objectName: "statusChipText"
        anchors.centerIn: parent
        text: chip.label
        textStyle: "labelSmall"
        weight: 600
        // The status colour, moved as far as the chip on its card needs to be read.
        color: AppTheme.legibleOn(chip.own ? chip.own[0] : AppTheme.txtTertiary, Qt.tint(chip.surface, chip.fill))
    }
    HoverHandler { id: hover; enabled: chip.hasReason }
    AppToolTip {
        objectName: "rejectionTip"
        text: chip.reason
        delay: 300
        visible: chip.hasReason && hover.hovered
    }
}
