import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A profile card: leading avatar, title, subtitle, description, optional content and a row of
// actions ([{label, icon}]); more than `maxVisibleActions` keep the first ones inline and put the
// rest in an overflow menu. actionTriggered(index) reports a press.
CleanContainer {
    id: card
    property Component leading
    property string title
    property string subtitle
    property string description
    property Component extraContent
    property var actions: []
    property int maxVisibleActions: 3
    property bool tappable: false
    signal tapped()
    signal actionTriggered(int index)
    padding: 16
    borderRadius: 16
    readonly property int inlineCount: actions.length <= maxVisibleActions ? actions.length : maxVisibleActions - 1
    readonly property var overflowItems: {
        const out = []
        for (let i = inlineCount; i < actions.length; ++i) out.push({ value: i, label: actions[i].label, iconAsset: actions[i].icon || "" })
        return out
    }

    MouseArea {
        width: parent.width
        height: 0
        visible: false
    }
    Item {
        width: parent.width
        height: Math.max(leadingLoader.height, titleColumn.implicitHeight)
        Loader { id: leadingLoader; sourceComponent: card.leading }
        Column {
            id: titleColumn
            x: leadingLoader.item ? leadingLoader.width + 16 : 0
            width: parent.width - x
            AppText { objectName: "cardTitle"; width: parent.width; text: card.title; textStyle: "bodyLarge"; size: 16; weight: 600; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; maximumLineCount: 2 }
            Item { width: 1; height: 4; visible: card.subtitle.length > 0 }
            AppText { visible: card.subtitle.length > 0; width: parent.width; text: card.subtitle; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
        }
        MouseArea { anchors.fill: parent; enabled: card.tappable; cursorShape: card.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor; onClicked: card.tapped() }
    }
    Item { width: 1; height: 8; visible: card.description.length > 0 }
    AppText { visible: card.description.length > 0; width: parent.width; text: card.description; textStyle: "bodyMedium"; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; maximumLineCount: 3 }
    Item { width: 1; height: 8; visible: card.extraContent !== null }
    Loader { width: parent.width; sourceComponent: card.extraContent; active: card.extraContent !== null }
    Item { width: 1; height: 16; visible: card.actions.length > 0 }
    Row {
        objectName: "actionRow"
        visible: card.actions.length > 0
        spacing: 8
        Repeater {
            model: card.inlineCount
            delegate: TextActionButton {
                required property int index
                objectName: "action" + index
                text: card.actions[index].label
                textColor: AppTheme.txtPrimary
                onClicked: card.actionTriggered(index)
            }
        }
        AbstractButton {
            id: overflowButton
            objectName: "overflowButton"
            visible: card.actions.length > card.maxVisibleActions
            width: 32; height: 32
            padding: 8
            hoverEnabled: true
            activeFocusOnTab: true
            Accessible.name: "More actions"
            background: Rectangle { radius: 16; color: overflowButton.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : "transparent"; FocusRing { control: overflowButton; ringRadius: 16 } }
            contentItem: Item { SvgIcon { anchors.centerIn: parent; width: 16; height: 16; source: "assets/icons/ui_more.svg"; color: AppTheme.txtSecondary } }
            onClicked: overflowMenu.open()
        }
    }
    ElegantPopup {
        id: overflowMenu
        anchor: overflowButton
        align: "end"
        menuWidth: 200
        items: card.overflowItems
        onSelected: (value) => card.actionTriggered(value)
    }
}
