import QtQuick
import App.Core
import App.Theme

// Up to `maximum` tag chips in list order, then "+N" for the ones left out.
Flow {
    id: chips
    property var tags: []
    property int maximum: 4
    // The widest a chip grows: a longer tag is cut with "…" rather than run off its card. A row
    // narrower than that passes its own width.
    property real chipMaximum: 240
    spacing: 4
    visible: tags.length > 0
    Repeater {
        model: chips.tags.slice(0, chips.maximum)
        delegate: Rectangle {
            id: chip
            required property string modelData
            readonly property color tone: TaskVisuals.tagColor(modelData)
            objectName: "tagChip"
            height: 20
            width: Math.min(chipText.implicitWidth + 22, chips.chipMaximum)
            radius: 6
            color: AppTheme.withAlpha(tone, 0.16)
            border.width: 1
            border.color: AppTheme.withAlpha(tone, 0.32)
            // The dot and the words placed where a centred row of the two put them (a board shows
            // many chips; they need no row of their own).
            Rectangle { x: 6; y: 7; width: 6; height: 6; radius: 3; color: chip.tone }
            AppText { id: chipText; x: 16; width: Math.min(implicitWidth, chip.width - 22); y: Math.floor((chip.height - implicitHeight) / 2); text: chip.modelData; textStyle: "labelSmall"; color: AppTheme.txtPrimary }
        }
    }
    // Made only when some tags are left out.
    Loader {
        active: chips.tags.length > chips.maximum
        visible: active
        sourceComponent: AppText {
            objectName: "tagOverflow"
            height: 20
            text: "+" + (chips.tags.length - chips.maximum)
            textStyle: "labelSmall"
            color: AppTheme.txtTertiary
        }
    }
}
