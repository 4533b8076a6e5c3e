import QtQuick
import App.Core
import App.Theme

// Up to `maximum` tag chips in list order, then "+N" for the ones left out.
Flow {
    id: chips
    property var tags: []
    property int maximum: 4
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
            width: chipRow.implicitWidth + 12
            radius: 6
            color: AppTheme.withAlpha(tone, 0.16)
            border.width: 1
            border.color: AppTheme.withAlpha(tone, 0.32)
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 4
                Rectangle { width: 6; height: 6; radius: 3; color: chip.tone; anchors.verticalCenter: parent.verticalCenter }
                AppText { text: chip.modelData; textStyle: "labelSmall"; color: AppTheme.txtPrimary }
            }
        }
    }
    AppText {
        objectName: "tagOverflow"
        visible: chips.tags.length > chips.maximum
        height: 20
        text: "+" + (chips.tags.length - chips.maximum)
        textStyle: "labelSmall"
        color: AppTheme.txtTertiary
    }
}
