import QtQuick
import App.Core
import App.Theme

// The first step's answer card: icon tile, title (with the chosen-before badge), body and, when
// selected, a check. A tap anywhere calls `tapped`.
LabTappable {
    id: card
    property string icon
    property string title
    property string body
    property bool selected: false
    property bool chosenBefore: false
    readonly property color accent: "#D97548"
    ringRadius: 16
    implicitHeight: Math.max(44, textColumn.implicitHeight) + 40
    Accessible.name: title

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: card.selected ? AppTheme.withAlpha(card.accent, 0.06)
                             : (AppTheme.isDark ? Qt.rgba(1, 1, 1, 0.04) : Qt.rgba(1, 1, 1, 0.5))
        border.width: card.selected ? 1.4 : 0.6
        border.color: card.selected ? AppTheme.withAlpha(card.accent, 0.5) : AppTheme.withAlpha(AppTheme.txtTertiary, 0.14)
    }
    Rectangle {
        id: tile
        x: 20
        y: 20
        width: 44
        height: 44
        radius: 12
        color: card.selected ? AppTheme.withAlpha(card.accent, 0.14) : AppTheme.withAlpha(AppTheme.txtTertiary, 0.08)
        SvgIcon {
            anchors.centerIn: parent
            width: 22
            height: 22
            source: card.icon
            color: card.selected ? "#B85C2E" : AppTheme.txtSecondary
        }
    }
    Column {
        id: textColumn
        x: tile.x + tile.width + 16
        y: 20
        width: card.width - x - 20 - (check.visible ? 34 : 0)
        spacing: 6
        Flow {
            width: parent.width
            spacing: 8
            AppText {
                objectName: "choiceTitle"
                text: card.title
                size: 17
                weight: Font.Bold
                color: AppTheme.txtPrimary
            }
            LabChosenBeforeBadge { visible: card.chosenBefore; y: 3 }
        }
        AppText {
            width: parent.width
            text: card.body
            size: 13
            weight: Font.Normal
            lineHeightFactor: 1.5
            color: AppTheme.txtSecondary
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }
    }
    SvgIcon {
        id: check
        objectName: "choiceCheck"
        visible: card.selected
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        source: "assets/icons/ui_check.svg"
        color: card.accent
    }
}
