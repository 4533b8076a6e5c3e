import QtQuick
import App.Core
import App.Theme

// The dashboard step's two-state pill ("Warming up" / "Report landed"): small segments, 12-px
// glyphs and 11-px labels. Tapping a segment reports its value, selected or not.
Rectangle {
    id: toggle
    property var segments: []
    property string current
    signal chosen(string value)
    implicitWidth: segRow.implicitWidth + 6
    implicitHeight: segRow.implicitHeight + 6
    radius: height / 2
    color: AppTheme.bgCard
    border.width: 0.6
    border.color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.18)
    Row {
        id: segRow
        x: 3
        y: 3
        Repeater {
            model: toggle.segments
            delegate: LabTappable {
                id: segment
                required property var modelData
                readonly property bool selected: modelData.value === toggle.current
                objectName: "segment_" + modelData.value
                Accessible.name: modelData.label
                Accessible.checked: selected
                implicitWidth: segContent.implicitWidth + 24
                implicitHeight: segContent.implicitHeight + 12
                width: implicitWidth
                height: implicitHeight
                ringRadius: height / 2
                onTapped: toggle.chosen(segment.modelData.value)
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: segment.selected ? AppTheme.withAlpha("#D97548", 0.12) : "transparent"
                }
                Row {
                    id: segContent
                    anchors.centerIn: parent
                    spacing: 6
                    SvgIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 12
                        height: 12
                        source: segment.modelData.icon
                        color: segment.selected ? "#B85C2E" : AppTheme.txtTertiary
                    }
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: segment.modelData.label
                        size: 11
                        weight: segment.selected ? Font.Bold : Font.Medium
                        color: segment.selected ? "#B85C2E" : AppTheme.txtSecondary
                    }
                }
            }
        }
    }
}
