import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// "/analytics/campaigns": where the campaigns' reporting will be; it loads nothing yet.
PageScaffold {
    id: page
    objectName: "campaignsAnalyticsPage"
    property var route: ({})
    title: "Campaigns Analytics"
    showBack: true

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + 48
        clip: true
        Column {
            id: body
            width: parent.width
            topPadding: 12
            spacing: 24
            PageIntroCard {
                x: 16
                width: parent.width - 32
                cardId: "analytics.campaigns"
                eyebrow: "What are your"
                title: "Campaigns"
                body: "Performance for the email / WhatsApp / SMS / in-app campaigns I've run."
                example: "the Diwali outreach SMS hit 88% delivery, 14% click-through."
            }
            Column {
                objectName: "campaignsPlaceholder"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(520, parent.width - 32)
                spacing: 12
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 64; height: 64; radius: 32
                    color: AppTheme.withAlpha("#3D4A94", 0.1)
                    SvgIcon { anchors.centerIn: parent; width: 28; height: 28; source: "assets/icons/campaign.svg"; color: AppTheme.accentTextFor(AppTheme.isDark, "#3D4A94") }
                }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Campaign reporting is on the way"
                    size: 20
                    weight: 600
                    wrapMode: Text.Wrap
                }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Performance for your email, WhatsApp, SMS, and in-app broadcasts will surface here. The backend is mid-overhaul; this page activates as soon as the per-channel reporting pipeline lands."
                    color: AppTheme.txtSecondary
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
