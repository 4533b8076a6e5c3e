import QtQuick
import App.Theme

// A broadcast list with nothing in it: an icon, the title and the line under it.
Item {
    id: emptyView
    property string title: ""
    property string line: ""
    property string icon: "campaign"
    Column {
        objectName: "broadcastEmpty"
        anchors.centerIn: parent
        spacing: 8
        SvgIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 48; height: 48
            source: "assets/icons/" + emptyView.icon + ".svg"
            color: AppTheme.txtSecondary
        }
        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: emptyView.title; weight: 600; color: AppTheme.txtSecondary }
        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: emptyView.line; size: 13; color: AppTheme.txtSecondary }
    }
}
