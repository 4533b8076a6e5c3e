import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The tile's one visual: a sparkline, the normalised trend chart with its legend and axes, a
// stat grid, or a stream poster. The scales and texts come from the tile logic.
Item {
    id: visual
    property var spec: ({ kind: "none" })
    property color accent: AppTheme.accent
    signal openExternal(string url)
    readonly property string kind: spec.kind || "none"
    function toneValueColor(tone) {
        return tone === "warning" ? AppTheme.accent : tone === "critical" ? "#FF5A5A" : tone === "success" ? "#2D8B3D"
             : tone === "info" ? "#0078D4" : AppTheme.txtPrimary
    }
    function toneChipColor(tone) {
        return tone === "warning" ? AppTheme.accent : tone === "critical" ? "#FF5A5A" : tone === "success" ? "#2D8B3D"
             : tone === "info" ? "#0078D4" : visual.accent
    }
    function toneBorderColor(tone) {
        return tone === "warning" ? "#FFB454" : tone === "critical" ? "#FF5A5A" : tone === "success" ? "#4ADE80"
             : tone === "info" ? "#7DD3FC" : "white"
    }
    width: parent ? parent.width : 0
    implicitHeight: kind === "none" ? 0 : loader.implicitHeight + 8
    visible: kind !== "none"

    Loader {
        id: loader
        x: 16
        width: parent.width - 32
        sourceComponent: visual.kind === "sparkline" ? sparkline : visual.kind === "trend" ? trend
                       : visual.kind === "statGrid" ? statGrid : visual.kind === "stream" ? stream : null
    }

    Component {
        id: sparkline
        LineChartItem {
            objectName: "sparkline"
            implicitHeight: 64
            height: 64
            series: [{ points: visual.spec.points, color: visual.accent }]
            yMin: visual.spec.yMin
            yMax: visual.spec.yMax
            lineWidth: 2
            smoothness: 0.3
            fillArea: true
        }
    }

    Component {
        id: trend
        Column {
            objectName: "trendChart"
            spacing: 8
            Flow {
                width: parent.width
                spacing: 12
                Repeater {
                    model: visual.spec.series
                    delegate: Row {
                        required property var modelData
                        spacing: 6
                        Rectangle { width: 8; height: 8; radius: 4; color: modelData.color; anchors.verticalCenter: parent.verticalCenter }
                        AppText { text: modelData.label; size: 12; color: AppTheme.txtSecondary }
                    }
                }
            }
            Item {
                width: parent.width
                height: 120
                LineChartItem {
                    id: chart
                    x: 36
                    width: parent.width - 36
                    height: parent.height - 24
                    series: visual.spec.series.map(function(s) { return { points: s.normalized, color: s.color } })
                    yMin: visual.spec.yMin
                    yMax: visual.spec.yMax
                    lineWidth: 3
                    smoothness: 0.25
                    gridInterval: visual.spec.interval
                    gridColor: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06)
                }
                Repeater {
                    model: Math.floor((visual.spec.yMax - visual.spec.yMin) / visual.spec.interval) + 1
                    delegate: AppText {
                        required property int index
                        readonly property real value: visual.spec.yMin + index * visual.spec.interval
                        width: 32
                        y: chart.yFor(value) - height / 2
                        horizontalAlignment: Text.AlignRight
                        text: Math.round(value).toString()
                        size: 11
                        color: AppTheme.txtTertiary
                    }
                }
                Repeater {
                    model: visual.spec.labels
                    delegate: AppText {
                        required property int index
                        required property string modelData
                        readonly property int last: visual.spec.labels.length - 1
                        visible: index % visual.spec.labelStep === 0 || index === last
                        x: chart.x + (last > 0 ? chart.width * index / last : 0) - width / 2
                        y: chart.height + 6
                        text: modelData
                        size: 11
                        color: AppTheme.txtTertiary
                    }
                }
                // The values under the pointer, one line per series.
                MouseArea {
                    id: hover
                    anchors.fill: chart
                    hoverEnabled: true
                    readonly property int last: visual.spec.labels.length - 1
                    readonly property int at: last > 0 ? Math.max(0, Math.min(last, Math.round(mouseX / width * last))) : 0
                }
                Rectangle {
                    visible: hover.containsMouse
                    x: Math.min(parent.width - width, chart.x + (hover.last > 0 ? chart.width * hover.at / hover.last : 0) + 16)
                    y: 0
                    width: Math.min(144, tipText.implicitWidth + 24)
                    height: tipText.implicitHeight + 16
                    radius: 8
                    color: AppTheme.bgCard
                    border.color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.12)
                    AppText {
                        id: tipText
                        anchors.centerIn: parent
                        width: Math.min(120, implicitWidth)
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        elide: Text.ElideNone
                        size: 13
                        color: AppTheme.txtPrimary
                        text: {
                            const lines = [visual.spec.labels[hover.at] || ""]
                            for (const s of visual.spec.series)
                                lines.push(s.label + ": " + (s.rawText[hover.at] !== undefined ? s.rawText[hover.at] : "0"))
                            return lines.join("\n")
                        }
                    }
                }
            }
        }
    }

    Component {
        id: statGrid
        Column {
            objectName: "statGrid"
            spacing: 8
            Repeater {
                model: visual.spec.rows
                delegate: Row {
                    id: statRow
                    required property var modelData
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: statRow.modelData
                        delegate: Rectangle {
                            required property var modelData
                            width: (statRow.width - 8 * (statRow.modelData.length - 1)) / statRow.modelData.length
                            height: statColumn.implicitHeight + 20
                            radius: 6
                            color: AppTheme.bgCard
                            border.color: AppTheme.bdrHairline
                            Column {
                                id: statColumn
                                x: 10; y: 10
                                width: parent.width - 20
                                spacing: 4
                                AppText { text: modelData.value; size: 25; weight: 700; lineHeightFactor: 1.05; color: visual.toneValueColor(modelData.tone) }
                                AppText { width: parent.width; text: modelData.label; size: 12; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; maximumLineCount: 2 }
                                Rectangle {
                                    visible: modelData.delta !== ""
                                    width: deltaText.implicitWidth + 10; height: deltaText.implicitHeight + 4; radius: 4
                                    color: visual.toneChipColor(modelData.tone)
                                    AppText { id: deltaText; anchors.centerIn: parent; text: modelData.delta; size: 11; weight: 700; color: "white" }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: stream
        Column {
            objectName: "streamPoster"
            spacing: 6
            AbstractButton {
                id: frame
                width: parent.width
                height: width * 9 / 16
                focusPolicy: Qt.StrongFocus
                Accessible.name: "Play stream"
                onClicked: if (visual.spec.embedUrl !== "") visual.openExternal(visual.spec.embedUrl)
                background: Item {
                    FocusRing { control: frame }
                }
                contentItem: Item {
                    clip: true
                    Rectangle {
                        anchors.fill: parent
                        radius: 6
                        gradient: Gradient {
                            orientation: Gradient.Vertical
                            GradientStop { position: 0; color: AppTheme.withAlpha(visual.accent, 0.25) }
                            GradientStop { position: 1; color: AppTheme.withAlpha(visual.accent, 0.10) }
                        }
                        TileGlyph { anchors.centerIn: parent; code: 0xF0567; size: 48; color: Qt.rgba(1, 1, 1, 0.6); visible: poster.status !== Image.Ready }
                    }
                    Image {
                        id: poster
                        anchors.fill: parent
                        fillMode: Image.PreserveAspectCrop
                        source: visual.spec.posterUrl
                        asynchronous: true
                        visible: status === Image.Ready
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 6
                        gradient: Gradient {
                            GradientStop { position: 0; color: "transparent" }
                            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.55) }
                        }
                    }
                    Rectangle {
                        anchors.centerIn: parent
                        width: 48; height: 48; radius: 24
                        color: Qt.rgba(1, 1, 1, 0.85)
                        TileGlyph { anchors.centerIn: parent; code: 0xF040A; size: 32; color: visual.accent }
                    }
                    Flow {
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 }
                        spacing: 12
                        Repeater {
                            model: visual.spec.overlays
                            delegate: Rectangle {
                                required property var modelData
                                width: chipText.implicitWidth + 12; height: chipText.implicitHeight + 6; radius: 4
                                color: Qt.rgba(0, 0, 0, 0.55)
                                border.width: AppTheme.hairline
                                border.color: AppTheme.withAlpha(visual.toneBorderColor(modelData.tone), 0.45)
                                AppText { id: chipText; anchors.centerIn: parent; text: modelData.text; size: 13; weight: 600; color: "white" }
                            }
                        }
                    }
                }
            }
            AppText { visible: visual.spec.caption !== ""; width: parent.width; text: visual.spec.caption; size: 14; color: AppTheme.txtSecondary; wrapMode: Text.Wrap }
        }
    }
}
