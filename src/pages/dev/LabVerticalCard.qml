import QtQuick
import App.Core
import App.Theme

// One line of activity in the second step's catalogue.
LabTappable {
    id: card
    property var option: ({})
    property bool selected: false
    property bool chosenBefore: false
    readonly property color accent: "#D97548"
    ringRadius: 14
    implicitHeight: Math.max(36, textColumn.implicitHeight) + 32
    Accessible.name: option.title || ""

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: card.selected ? AppTheme.withAlpha(card.accent, 0.06)
                             : (AppTheme.isDark ? Qt.rgba(1, 1, 1, 0.04) : Qt.rgba(1, 1, 1, 0.5))
        border.width: card.selected ? 1.4 : 0.6
        border.color: card.selected ? AppTheme.withAlpha(card.accent, 0.5) : AppTheme.withAlpha(AppTheme.txtTertiary, 0.14)
    }
    Rectangle {
        id: tile
        x: 16
        y: 16
        width: 36
        height: 36
        radius: 10
        color: card.selected ? AppTheme.withAlpha(card.accent, 0.14) : AppTheme.withAlpha(AppTheme.txtTertiary, 0.08)
        SvgIcon {
            anchors.centerIn: parent
            width: 18
            height: 18
            source: card.option.icon || ""
            color: card.selected ? "#B85C2E" : AppTheme.txtSecondary
        }
    }
    Column {
        id: textColumn
        x: tile.x + tile.width + 12
        y: 16
        width: card.width - x - 16
        Row {
            width: parent.width
            spacing: 6
            AppText {
                id: title
                objectName: "verticalTitle"
                width: Math.min(implicitWidth, parent.width - (check.visible ? 22 : 0))
                text: card.option.title || ""
                size: 14
                weight: Font.Bold
                lineHeightFactor: 1.3
                color: AppTheme.txtPrimary
            }
            SvgIcon {
                id: check
                objectName: "verticalCheck"
                visible: card.selected
                anchors.verticalCenter: title.verticalCenter
                width: 16
                height: 16
                source: "assets/icons/ui_check.svg"
                color: card.accent
            }
        }
        Item { width: 1; height: card.chosenBefore ? 4 : 0 }
        LabChosenBeforeBadge { visible: card.chosenBefore }
        Item { width: 1; height: 4 }
        AppText {
            width: parent.width
            text: card.option.subtitle || ""
            size: 12
            weight: Font.Normal
            lineHeightFactor: 1.5
            color: AppTheme.txtSecondary
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }
    }
}
