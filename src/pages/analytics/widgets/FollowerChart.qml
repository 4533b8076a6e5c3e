import QtQuick
import QtQuick.Shapes
import App.Core
import App.Theme

// "Follower Growth": one line per account (at most eight), the area under each faintly filled,
// horizontal grid lines with compact labels on the left, dates along the bottom, and a legend.
Rectangle {
    id: chart
    property AnalyticsViewModel viewModel
    objectName: "followerChart"
    implicitHeight: content.implicitHeight + 32
    radius: 12
    color: AppTheme.bgCard
    border.width: 1
    border.color: AppTheme.bdrLight

    Column {
        id: content
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12
        AppText { text: "Follower Growth"; weight: 600; color: AppTheme.txtPrimary }
        Item {
            width: parent.width
            height: 200 + 24
            Item {
                id: plot
                objectName: "chartPlot"
                x: 42
                width: parent.width - 42
                height: 200
                Repeater {
                    model: chart.viewModel ? chart.viewModel.chartGrid : []
                    delegate: Item {
                        required property var modelData
                        Rectangle { x: 0; y: modelData.y * plot.height; width: plot.width; height: 0.5; color: AppTheme.bdrLight }
                        AppText {
                            objectName: "gridLabel"
                            x: -42
                            y: modelData.y * plot.height - height / 2
                            width: 38
                            horizontalAlignment: Text.AlignRight
                            text: modelData.text
                            size: 10
                            color: AppTheme.txtSecondary
                        }
                    }
                }
                // New figures grow the lines up from the plot's foot, linearly over 150 ms.
                property real reveal: 1
                property int growths: 0
                NumberAnimation {
                    id: growth
                    objectName: "chartGrowth"
                    target: plot
                    property: "reveal"
                    from: 0
                    to: 1
                    duration: 150
                    easing.type: Easing.Linear
                }
                Repeater {
                    objectName: "chartLines"
                    model: chart.viewModel ? chart.viewModel.chartLines : []
                    onModelChanged: {
                        plot.growths++
                        growth.restart()
                    }
                    delegate: Shape {
                        id: line
                        required property var modelData
                        required property int index
                        objectName: "chartLine"
                        anchors.fill: parent
                        transform: Scale { origin.y: plot.height; yScale: plot.reveal }
                        ShapePath {
                            strokeWidth: 0
                            strokeColor: "transparent"
                            fillColor: AppTheme.withAlpha(line.modelData.color, 0.05)
                            PathPolyline { path: chart.viewModel.areaPoints(line.index, plot.width, plot.height) }
                        }
                        ShapePath {
                            strokeWidth: 2
                            strokeColor: line.modelData.color
                            fillColor: "transparent"
                            joinStyle: ShapePath.RoundJoin
                            PathPolyline { path: chart.viewModel.linePoints(line.index, plot.width, plot.height) }
                        }
                    }
                }
            }
            Repeater {
                model: chart.viewModel ? chart.viewModel.chartBottomLabels : []
                delegate: AppText {
                    required property var modelData
                    objectName: "bottomLabel"
                    x: plot.x + modelData.x * plot.width - width / 2
                    y: 200 + 6
                    text: modelData.text
                    size: 10
                    color: AppTheme.txtSecondary
                }
            }
        }
        Flow {
            objectName: "chartLegend"
            width: parent.width
            spacing: 12
            Repeater {
                model: chart.viewModel ? chart.viewModel.chartLines : []
                delegate: Row {
                    required property var modelData
                    spacing: 6
                    Rectangle { width: 8; height: 8; radius: 4; anchors.verticalCenter: parent.verticalCenter; color: modelData.color }
                    AppText { objectName: "legendName"; text: modelData.name; size: 12; color: AppTheme.txtSecondary }
                }
            }
        }
    }
}
