import QtQuick
import App.Core
import App.Theme

// The projects pages' centred card: an icon, a heading, a line and, with `retry` connected,
// "Try again".
Item {
    id: notice
    property string icon
    property color iconColor
    property string heading
    property string text
    signal retry()
    implicitHeight: card.height + 96
    ElegantCard {
        id: card
        anchors.horizontalCenter: parent.horizontalCenter
        y: 48
        width: Math.min(notice.width - 32, 480)
        Column {
            width: card.width - 32
            spacing: 10
            SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 44; height: 44; source: "assets/icons/" + notice.icon + ".svg"; color: notice.iconColor }
            AppText { objectName: "noticeHeading"; anchors.horizontalCenter: parent.horizontalCenter; text: notice.heading; weight: 600; size: 16; color: AppTheme.txtPrimary }
            AppText { objectName: "noticeText"; width: parent.width; visible: notice.text !== ""; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: notice.text; color: AppTheme.txtSecondary }
            PrimaryButton { objectName: "noticeRetry"; visible: notice.heading.indexOf("couldn't") >= 0; anchors.horizontalCenter: parent.horizontalCenter; text: "Try again"; onClicked: notice.retry() }
        }
    }
}
