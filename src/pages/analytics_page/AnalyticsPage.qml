import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Analytics

// "/analytics": how the social accounts are doing over the chosen range: the range pills, then
// the social section (tiles, follower growth, account cards). Tells the assistant what it shows.
PageScaffold {
    id: page
    objectName: "analyticsPage"
    property var route: ({})
    property alias viewModel: analytics
    title: "SM Account Analytics"
    showBack: true

    AnalyticsViewModel { id: analytics }
    ScreenContextRegistrar { id: screenContext }
    Component.onCompleted: {
        analytics.bindScreenContext(screenContext)
        analytics.start()
    }

    Item {
        anchors.fill: parent

        PageIntroCard {
            id: intro
            objectName: "analyticsIntro"
            x: 16
            y: 12
            width: parent.width - 32
            cardId: "analytics"
            eyebrow: "What are your"
            title: "SM analytics"
            body: "Followers, engagement, reach \u2014 how your accounts are doing over time."
            example: "your Twitter following grew 12% this month; your top-performing tweet got 8K impressions."
        }

        Row {
            id: rangeRow
            objectName: "rangeRow"
            x: 16
            y: intro.shown ? intro.y + intro.height + 12 : 12
            height: 34
            spacing: 8
            Repeater {
                model: analytics.ranges
                delegate: AbstractButton {
                    id: pill
                    required property var modelData
                    objectName: "range_" + modelData.label
                    width: 48
                    height: 32
                    activeFocusOnTab: true
                    Accessible.name: modelData.label
                    onClicked: analytics.setTimeRange(modelData.label)
                    background: Rectangle {
                        radius: 16
                        color: pill.modelData.active ? "#3D4A94" : AppTheme.bgSecondary
                        border.width: pill.modelData.active ? 0 : 1
                        border.color: AppTheme.bdrLight
                        FocusRing { control: pill; ringRadius: 16 }
                    }
                    contentItem: AppText {
                        text: pill.modelData.label
                        size: 13
                        weight: pill.modelData.active ? 600 : 500
                        color: pill.modelData.active ? "#FFFFFF" : AppTheme.txtSecondary
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }

        SocialSection {
            anchors.fill: parent
            anchors.topMargin: rangeRow.y + rangeRow.height + 12
            analytics: analytics
        }
    }
}
