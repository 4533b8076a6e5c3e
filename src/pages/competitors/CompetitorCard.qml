import QtQuick
import App.Core
import App.Theme

// One competitor person: avatar, name, channel count, the first label given, one chip per
// tracked account; a tap opens the person, the bin (when `removable`) removes it.
ElegantCard {
    id: card
    property var entry: ({})
    property bool busy: false
    property bool removable: true
    signal openRequested()
    signal removeRequested()
    tappable: true
    spacing: 10
    opacity: busy ? 0.6 : 1
    onTapped: openRequested()
    Accessible.name: entry.name || ""

    Item {
        width: parent.width
        height: 40
        CompetitorAvatar { id: avatar; initials: card.entry.initials || "?" }
        Column {
            anchors.left: avatar.right
            anchors.leftMargin: 12
            anchors.right: card.removable ? remove.left : parent.right
            anchors.rightMargin: card.removable ? 8 : 0
            anchors.verticalCenter: parent.verticalCenter
            AppText { objectName: "competitorName"; width: parent.width; text: card.entry.name || ""; textFormat: Text.PlainText; weight: 700; color: AppTheme.txtPrimary }
            AppText { objectName: "competitorChannels"; text: card.entry.channelCount || ""; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
        }
        ShellIconButton {
            id: remove
            objectName: "removeCompetitor"
            visible: card.removable
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            svgAsset: "assets/icons/ui_close.svg"
            tint: AppTheme.txtSecondary
            tip: "Remove"
            Accessible.name: "Remove " + (card.entry.name || "")
            onClicked: card.removeRequested()
        }
    }
    AppText {
        objectName: "competitorLabel"
        // A long label wraps to two lines at most and ends in an ellipsis inside the card.
        width: parent.width
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        visible: (card.entry.label || "") !== ""
        text: card.entry.label || ""
        textFormat: Text.PlainText
        italic: true
        color: AppTheme.txtSecondary
    }
    Flow {
        id: chips
        width: parent.width
        spacing: 6
        Repeater {
            model: card.entry.chips || []
            delegate: PlatformChip {
                required property var modelData
                required property int index
                objectName: "platformChip_" + index
                platform: modelData.platform
                handle: modelData.handle
                accent: modelData.accent
                maxWidth: chips.width
            }
        }
    }
}
