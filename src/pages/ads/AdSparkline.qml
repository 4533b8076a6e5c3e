import QtQuick
import QtQuick.Shapes
import App.Core
import App.Theme

// A platform's daily impressions as one smoothed accent line over a soft fill, with the value
// axis on the left (every third of the maximum) and some dates below. `trend` is the view
// model's dailyTrend(): dates, values, labels, axisMax, ticks, labelEvery.
Item {
    id: chart
    objectName: "sparkline"
    property var trend: ({ dates: [], values: [], labels: [], ticks: [], axisMax: 1, labelEvery: 1 })
    readonly property real axisLeft: 36
    readonly property real axisBottom: 22
    readonly property real plotW: width - axisLeft - 8
    readonly property real plotH: height - axisBottom - 8
    readonly property int count: trend.values ? trend.values.length : 0
    property int hovered: -1

    function px(i) { return axisLeft + (count <= 1 ? plotW / 2 : plotW * i / (count - 1)) }
    function py(v) { return 8 + plotH - plotH * v / (trend.axisMax || 1) }
    function path() {
        let d = ""
        for (let i = 0; i < count; ++i) {
            const x = px(i), y = py(trend.values[i])
            if (i === 0) { d = "M " + x + " " + y; continue }
            const x0 = px(i - 1), y0 = py(trend.values[i - 1]), c = (x - x0) * 0.18 * 2
            d += " C " + (x0 + c) + " " + y0 + " " + (x - c) + " " + y + " " + x + " " + y
        }
        return d
    }

    Repeater {
        model: chart.trend.ticks || []
        delegate: Item {
            required property var modelData
            Rectangle { x: chart.axisLeft; y: chart.py(modelData.value); width: chart.plotW; height: 0.5; color: Qt.rgba(0, 0, 0, 0.05) }
            AppText { x: 0; y: chart.py(modelData.value) - 6; width: chart.axisLeft - 4; horizontalAlignment: Text.AlignRight; text: modelData.label; size: 9; color: "#7D8590" }
        }
    }
    Repeater {
        model: chart.count
        delegate: AppText {
            required property int index
            visible: index % Math.max(1, chart.trend.labelEvery) === 0
            x: chart.px(index) - 20
            y: chart.height - chart.axisBottom + 6
            width: 40
            horizontalAlignment: Text.AlignHCenter
            text: chart.trend.labels[index] || ""
            size: 9
            color: "#7D8590"
        }
    }
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: 0
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: 0; y1: 8; x2: 0; y2: chart.height - chart.axisBottom
                GradientStop { position: 0; color: Qt.rgba(0xD9 / 255, 0x75 / 255, 0x48 / 255, 0.18) }
                GradientStop { position: 1; color: Qt.rgba(0xD9 / 255, 0x75 / 255, 0x48 / 255, 0) }
            }
            PathSvg { path: chart.count > 0 ? chart.path() + " L " + chart.px(chart.count - 1) + " " + chart.py(0) + " L " + chart.px(0) + " " + chart.py(0) + " Z" : "" }
        }
        ShapePath {
            strokeWidth: 2
            strokeColor: "#D97548"
            fillColor: "transparent"
            PathSvg { path: chart.count > 0 ? chart.path() : "" }
        }
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onPositionChanged: function(mouse) {
            if (chart.count === 0) return
            const i = Math.round((mouse.x - chart.axisLeft) / Math.max(1, chart.plotW) * (chart.count - 1))
            chart.hovered = Math.max(0, Math.min(chart.count - 1, i))
        }
        onExited: chart.hovered = -1
    }
    Rectangle {
        objectName: "sparkTip"
        visible: chart.hovered >= 0
        x: Math.min(chart.width - width, Math.max(0, chart.hovered >= 0 ? chart.px(chart.hovered) - width / 2 : 0))
        y: chart.hovered >= 0 ? Math.max(0, chart.py(chart.trend.values[chart.hovered]) - height - 8) : 0
        width: Math.min(120, tip.implicitWidth + 32)
        height: tip.implicitHeight + 16
        radius: 4
        color: AppTheme.withAlpha(AppTheme.txtPrimary, 0.92)
        AppText {
            id: tip
            objectName: "sparkTipText"
            anchors.centerIn: parent
            horizontalAlignment: Text.AlignHCenter
            size: 11
            weight: 600
            // The page's own colour on the inverted fill: white would sit on a light grey in the
            // dark theme.
            color: AppTheme.bg
            maximumLineCount: 2
            wrapMode: Text.NoWrap
            elide: Text.ElideNone
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1
            text: chart.hovered >= 0 ? chart.trend.dates[chart.hovered] + "\n" + chart.trend.valueLabels[chart.hovered] : ""
        }
    }
}
