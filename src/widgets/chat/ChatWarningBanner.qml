import QtQuick
import App.Theme

// The warning an empty chat shows before anything is approved: a card in the approval cards'
// palette with an alert icon. Showing and hiding grow and fade it over 300 ms; hidden it takes no
// room.
Item {
    id: banner
    objectName: "warningBanner"
    property bool shown: false
    property string text: ""
    clip: true
    implicitHeight: shown ? card.height : 0
    height: implicitHeight
    opacity: shown ? 1 : 0
    visible: opacity > 0 || height > 0
    Behavior on implicitHeight { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
    Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }

    Rectangle {
        id: card
        width: parent.width
        height: label.implicitHeight + 24
        radius: 12
        color: AppTheme.hitlCardBg
        border.color: AppTheme.hitlBorderColor
        border.width: 1
        SvgIcon {
            id: icon
            objectName: "warningBannerIcon"
            x: 12; y: 12
            width: 18; height: 18
            source: "assets/icons/ui_alert.svg"
            color: AppTheme.hitlHeaderColor
        }
        AppText {
            id: label
            objectName: "warningBannerText"
            anchors { left: icon.right; leftMargin: 10; right: parent.right; rightMargin: 12 }
            y: 12
            text: banner.text
            size: 13
            wrapMode: Text.Wrap
            color: AppTheme.txtSecondary
        }
    }
}
