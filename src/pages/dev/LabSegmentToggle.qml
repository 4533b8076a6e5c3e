import QtQuick
import App.Core
import App.Theme

// A fully rounded two-segment toggle (the frame's mode, the research step's view): `segments` are
// [{value, label, icon}]; tapping a segment reports its value, selected or not.
Item {
    id: toggle
    property var segments: []
    property string current
    signal chosen(string value)
    implicitWidth: segRow.implicitWidth + 6
    implicitHeight: segRow.implicitHeight + 6

    ElegantShadow {
        target: surface
        radius: surface.radius
        shadows: AppTheme.isDark ? [] : [{ color: Qt.rgba(0, 0, 0, 0.04), dx: 0, dy: 1, blur: 4, spread: 0 }]
    }
    Rectangle {
        id: surface
        anchors.fill: parent
        radius: height / 2
        color: AppTheme.bgCard
        border.width: 0.6
        border.color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.18)
    }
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
                implicitWidth: segContent.implicitWidth + 28
                implicitHeight: 30
                ringRadius: height / 2
                onTapped: toggle.chosen(modelData.value)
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
                        width: 14
                        height: 14
                        source: segment.modelData.icon
                        color: segment.selected ? "#B85C2E" : AppTheme.txtTertiary
                    }
                    AppText {
                        objectName: "segmentLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: segment.modelData.label
                        size: 13
                        weight: segment.selected ? Font.Bold : Font.Medium
                        color: segment.selected ? "#B85C2E" : AppTheme.txtSecondary
                    }
                }
            }
        }
    }
}
