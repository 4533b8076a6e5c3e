import QtQuick
import App.Core
import App.Theme

// The row of step chips (numbered from 1) and, under it, the current step's hint.
Column {
    id: picker
    property var steps: []
    property int current: 0
    signal select(int index)
    spacing: 12

    Flow {
        id: chips
        width: picker.width
        spacing: 8
        Repeater {
            model: picker.steps
            delegate: LabTappable {
                id: chip
                required property var modelData
                required property int index
                readonly property bool selected: index === picker.current
                objectName: "stepChip" + (index + 1)
                Accessible.name: modelData.title
                Accessible.checked: selected
                implicitWidth: chipRow.implicitWidth + 20
                implicitHeight: 32
                ringRadius: height / 2
                onTapped: picker.select(index)
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: chip.selected ? AppTheme.withAlpha("#D97548", 0.12) : AppTheme.bgCard
                    border.width: 0.6
                    border.color: chip.selected ? AppTheme.withAlpha("#D97548", 0.40) : AppTheme.withAlpha(AppTheme.txtTertiary, 0.18)
                }
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 6
                    Rectangle {
                        width: 18
                        height: 18
                        radius: 9
                        anchors.verticalCenter: parent.verticalCenter
                        color: chip.selected ? "#B85C2E" : AppTheme.withAlpha(AppTheme.txtTertiary, 0.18)
                        AppText {
                            anchors.centerIn: parent
                            text: String(chip.index + 1)
                            size: 10
                            weight: Font.Bold
                            color: chip.selected ? "white" : AppTheme.txtSecondary
                        }
                    }
                    AppText {
                        objectName: "chipLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData.title
                        size: 13
                        weight: chip.selected ? Font.Bold : Font.Medium
                        color: chip.selected ? "#B85C2E" : AppTheme.txtPrimary
                    }
                }
            }
        }
    }
    AppText {
        objectName: "stepHint"
        width: picker.width
        text: picker.current >= 0 && picker.current < picker.steps.length ? picker.steps[picker.current].hint : ""
        size: 12
        weight: Font.Normal
        italic: true
        lineHeightFactor: 1.4
        color: AppTheme.txtTertiary
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
    }
}
