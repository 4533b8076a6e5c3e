import QtQuick
import App.Core
import App.Theme

// One caption of the composing screen in its tinted box, with its own icon.
Rectangle {
    id: box
    property int index: 0
    property var captions: []
    readonly property var icons: ["assets/icons/ui_eye.svg", "assets/icons/people.svg", "assets/icons/ui_message.svg",
                                  "assets/icons/ui_bulb.svg", "assets/icons/ui_approval.svg", "assets/icons/sun.svg"]
    readonly property string caption: captions[index] || ""
    implicitHeight: Math.max(72, captionText.implicitHeight + 32)
    height: implicitHeight
    radius: 14
    color: AppTheme.withAlpha("#D97548", 0.05)
    border.width: 0.6
    border.color: AppTheme.withAlpha("#D97548", 0.14)
    Row {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, box.width - 32)
        spacing: 12
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            radius: 10
            color: AppTheme.withAlpha("#D97548", 0.12)
            SvgIcon { anchors.centerIn: parent; width: 20; height: 20; source: box.icons[box.index] || ""; color: AppTheme.withAlpha("#D97548", 0.90) }
        }
        AppText {
            id: captionText
            objectName: "illustrationCaption"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, box.width - 32 - 48)
            text: box.caption
            size: 14
            weight: Font.Medium
            color: AppTheme.txtPrimary
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }
    }
}
