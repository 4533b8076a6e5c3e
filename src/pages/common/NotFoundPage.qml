import QtQuick
import App.Core
import App.Views.Common
import App.Theme

// The page for a location that matches no route: shows the location as typed. The back control
// and "Go home" both lead to the signed-in home, or to sign-in when there is none.
Rectangle {
    id: page
    property var route: ({})
    readonly property string requested: route && route.inputs ? (route.inputs.location || "") : ""
    function goHome() { AppScope.router.go(AppScope.router.homePath()) }
    color: AppTheme.bg

    PageTopBar { id: bar; width: parent.width; title: "Page not found"; showBack: true; backAction: page.goHome }
    Item {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 64, 560)
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "\u2298"; size: 64; color: AppTheme.txtSecondary; opacity: 0.5 }
            Item { width: 1; height: 24 }
            AppText {
                objectName: "notFoundTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "We couldn't find that page"
                size: 18
                weight: 600
                color: AppTheme.txtPrimary
            }
            Item { width: 1; height: 12 }
            AppText {
                objectName: "notFoundLocation"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAnywhere
                elide: Text.ElideNone
                text: page.requested
                size: 14
                weight: 300
                font.family: AppTheme.monoFontFamily
                color: AppTheme.txtTertiary
            }
            Item { width: 1; height: 32 }
            PrimaryButton {
                objectName: "goHomeButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Go home"
                buttonHeight: 44
                onClicked: page.goHome()
            }
        }
    }
}
