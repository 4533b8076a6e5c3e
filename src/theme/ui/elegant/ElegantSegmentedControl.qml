import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A pill switch between a few options ([{value, label}]). It shows `selected` and only reports
// taps through `changed(value)` (also for the segment already selected). Every segment is as
// wide as the widest label at weight 600 plus 40; given a width of its own (a dialog's full
// width), the segments share it equally, so the track holds no empty end. The thumb slides over
// 240 ms.
FocusScope {
    id: control
    property var options: []
    property var selected
    signal changed(var value)

    readonly property int selectedIndex: {
        for (let i = 0; i < options.length; ++i)
            if (options[i].value === selected) return i
        return 0
    }
    readonly property real segmentWidth: options.length > 0 ? Math.max(0, width - 8) / options.length : 0
    implicitWidth: options.length * (widest.maxWidth + 40) + 8
    implicitHeight: 40.8
    width: implicitWidth
    height: implicitHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.PageTabList

    // Measures every label at the selected style (labelMedium, weight 600) at text scale 1.
    Item {
        id: widest
        visible: false
        property real maxWidth: {
            let m = 0
            for (let i = 0; i < measures.count; ++i)
                m = Math.max(m, measures.itemAt(i) ? measures.itemAt(i).implicitWidth : 0)
            return m
        }
        Repeater {
            id: measures
            model: control.options
            delegate: AppText { required property var modelData; text: modelData.label; textStyle: "labelMedium"; weight: 600 }
        }
    }

    Keys.onLeftPressed: if (options.length > 0) control.changed(options[Math.max(0, selectedIndex - 1)].value)
    Keys.onRightPressed: if (options.length > 0) control.changed(options[Math.min(options.length - 1, selectedIndex + 1)].value)

    Rectangle {
        id: track
        anchors.fill: parent
        radius: 999
        color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.1)

        ElegantShadow {
            target: thumb
            radius: thumb.radius
            shadows: [{ color: Qt.rgba(0, 0, 0, 0.08), dx: 0, dy: 2, blur: 8, spread: 0 }]
        }
        Rectangle {
            id: thumb
            objectName: "thumb"
            x: 4 + control.selectedIndex * control.segmentWidth
            y: 4
            width: control.segmentWidth
            height: 32.8
            radius: 999
            color: AppTheme.bgCard
            visible: control.options.length > 0
            Behavior on x { NumberAnimation { duration: 240; easing.type: Easing.OutCubic } }
        }
        Row {
            x: 4
            y: 4
            Repeater {
                model: control.options
                delegate: AbstractButton {
                    id: segment
                    required property var modelData
                    required property int index
                    objectName: "segment" + index
                    width: control.segmentWidth
                    height: 32.8
                    focusPolicy: Qt.NoFocus
                    Accessible.role: Accessible.PageTab
                    Accessible.name: modelData.label
                    readonly property bool isSelected: index === control.selectedIndex
                    contentItem: AppText {
                        objectName: "segmentLabel"
                        text: segment.modelData.label
                        textStyle: "labelMedium"
                        weight: segment.isSelected ? 600 : 500
                        color: segment.isSelected ? AppTheme.txtPrimary : AppTheme.txtTertiary
                        horizontalAlignment: Text.AlignHCenter
                        Behavior on color { ColorAnimation { duration: 180; easing.type: Easing.OutQuad } }
                    }
                    background: null
                    leftPadding: 8
                    rightPadding: 8
                    onClicked: control.changed(modelData.value)
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
            }
        }
    }
    // The theme's focus mark, as every other control shows it: it stands out from the track on
    // both themes.
    FocusRing { control: control; ringRadius: control.height / 2 }
}
