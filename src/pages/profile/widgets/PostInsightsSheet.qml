import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Profile

// The figures of one social post: the title, the post's text (three lines), the engagement row
// (Likes, Comments and Shares when there are any), then while reading a spinner, after a failure
// "Could not load insights", else "Public Metrics" (the figures it was given) or "Performance"
// (the ones read) with a tile per figure, or "No insights data available".
Column {
    id: sheet
    property PostInsightsViewModel insights
    signal closeRequested()
    spacing: 14

    Item {
        width: sheet.width
        height: 40
        AppText { anchors.verticalCenter: parent.verticalCenter; text: "Post Insights"; textStyle: "titleMedium"; weight: 700; color: AppTheme.txtPrimary }
        ShellIconButton { objectName: "closeInsights"; anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                          svgAsset: "assets/icons/ui_close.svg"; tip: "Close"; Accessible.name: "Close"; onClicked: sheet.closeRequested() }
    }
    AppText { objectName: "insightsPostText"; visible: sheet.insights.postText !== ""; width: sheet.width; text: sheet.insights.postText
              textFormat: Text.PlainText; wrapMode: Text.Wrap; maximumLineCount: 3; elide: Text.ElideRight; color: AppTheme.txtSecondary }
    AppText { text: "Engagement"; weight: 600; color: AppTheme.txtPrimary }
    Row {
        id: engagementRow
        width: sheet.width
        spacing: 8
        Repeater {
            model: sheet.insights.engagement
            delegate: Rectangle {
                required property var modelData
                objectName: "engagement_" + modelData.label
                width: (engagementRow.width - engagementRow.spacing * (sheet.insights.engagement.length - 1)) / sheet.insights.engagement.length
                height: 72
                radius: 10
                color: AppTheme.bgSecondary
                Column {
                    anchors.centerIn: parent
                    spacing: 2
                    SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 16; height: 16; color: "#D97548"
                              source: modelData.label === "Likes" ? "assets/icons/ui_heart.svg"
                                    : modelData.label === "Comments" ? "assets/icons/ui_chat.svg" : "assets/icons/ui_refresh.svg" }
                    AppText { objectName: "value"; anchors.horizontalCenter: parent.horizontalCenter; text: modelData.value; weight: 700; color: AppTheme.txtPrimary }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: modelData.label; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
                }
            }
        }
    }
    SpinnerIndicator { objectName: "insightsSpinner"; visible: sheet.insights.loading; width: 22; height: 22 }
    AppText { objectName: "insightsError"; visible: !sheet.insights.loading && sheet.insights.errorMessage !== ""
              text: sheet.insights.errorMessage; color: AppTheme.txtTertiary }
    Column {
        visible: !sheet.insights.loading && sheet.insights.errorMessage === "" && sheet.insights.hasInsights
        width: sheet.width
        spacing: 10
        AppText { objectName: "insightsHeading"; text: sheet.insights.heading; weight: 600; color: AppTheme.txtPrimary }
        Flow {
            objectName: "insightsTiles"
            visible: sheet.insights.tiles.length > 0
            width: parent.width
            spacing: 8
            Repeater {
                model: sheet.insights.tiles
                delegate: Rectangle {
                    required property var modelData
                    objectName: "tile_" + modelData.label
                    width: 100; height: Math.max(64, tileColumn.height + 16); radius: 10
                    color: AppTheme.bgSecondary
                    Column {
                        id: tileColumn
                        anchors.centerIn: parent
                        AppText { objectName: "value"; anchors.horizontalCenter: parent.horizontalCenter; text: modelData.value; weight: 700; color: AppTheme.txtPrimary }
                        // A long label takes a second line rather than losing its end.
                        AppText { anchors.horizontalCenter: parent.horizontalCenter; width: 92; horizontalAlignment: Text.AlignHCenter; text: modelData.label
                                  textFormat: Text.PlainText; textStyle: "labelSmall"; color: AppTheme.txtSecondary
                                  wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight }
                    }
                }
            }
        }
        AppText { objectName: "noInsights"; visible: sheet.insights.tiles.length === 0; text: "No insights data available"; color: AppTheme.txtTertiary }
    }
}
