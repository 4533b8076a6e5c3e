import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The suggested next steps of a tile: the first in view, the rest behind "N more suggestions".
// Each button opens its action's route through the dashboard's route opener.
Rectangle {
    id: block
    property var actions: []
    property string moreLabel: ""
    property color accent: AppTheme.accent
    property var vm: null
    property bool expanded: false
    onActionsChanged: if (actions.length !== _count) { _count = actions.length; expanded = false }
    property int _count: 0
    width: parent ? parent.width : 0
    height: column.implicitHeight
    color: "#0AE53E3E"

    Component {
        id: actionTile
        Item {
            id: t
            property var action: ({})
            readonly property color colour: action.toneColor !== undefined && action.toneColor !== null ? action.toneColor : block.accent
            width: block.width
            height: Math.max(texts.implicitHeight, button.height) + 16
            TileGlyph { x: 16; y: 10; code: 0xF0336; size: 14; color: t.colour }
            Column {
                id: texts
                x: 16 + 14 + 8; y: 8
                width: parent.width - x - button.width - 8 - 12
                spacing: 2
                AppText { width: parent.width; text: t.action.title || ""; size: 13; weight: 600; lineHeightFactor: 1.3; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; maximumLineCount: 2 }
                AppText {
                    width: parent.width
                    visible: t.action.description !== undefined && t.action.description !== null
                    text: t.action.description || ""
                    size: 12; color: AppTheme.txtTertiary; wrapMode: Text.Wrap; maximumLineCount: 2
                }
            }
            AbstractButton {
                id: button
                anchors.right: parent.right
                anchors.rightMargin: 12
                y: 8
                height: 28
                width: label.implicitWidth + 20
                focusPolicy: Qt.StrongFocus
                Accessible.name: t.action.actionLabel || "Open"
                onClicked: if (block.vm) block.vm.openRoute(t.action.route || "")
                // The tile hands the block its accent's text form, which the dark theme lightens
                // for words on the dark card: under the white label the fill is darkened until the
                // label reads on it.
                readonly property color fill: AppTheme.isDark ? AppTheme.legibleOn(t.colour, "white", 4.5) : t.colour
                background: Rectangle {
                    objectName: "suggestedActionFill"
                    radius: 6
                    color: button.down ? Qt.lighter(button.fill, 1.1) : button.fill
                    Behavior on color { ColorAnimation { duration: 200 } }
                    FocusRing { control: button; ringRadius: 6 }
                }
                contentItem: AppText { id: label; horizontalAlignment: Text.AlignHCenter; text: t.action.actionLabel || "Open"; size: 13; weight: 600; letterSpacing: 0.3; color: "white" }
            }
        }
    }

    Column {
        id: column
        width: parent.width
        Loader { sourceComponent: actionTile; onLoaded: item.action = Qt.binding(() => block.actions[0] || ({})) }
        AbstractButton {
            id: toggle
            visible: block.actions.length >= 2
            width: parent.width
            height: visible ? 32 : 0
            focusPolicy: Qt.StrongFocus
            Accessible.name: block.moreLabel
            onClicked: block.expanded = !block.expanded
            background: Item { FocusRing { control: toggle; ringRadius: 4 } }
            contentItem: Item {
                AppText { x: 16; anchors.verticalCenter: parent.verticalCenter; text: block.moreLabel; size: 13; weight: 500; color: AppTheme.txtTertiary }
                TileGlyph { anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter; code: 0xF0140; rotation: block.expanded ? 180 : 0 }
            }
        }
        Repeater {
            model: block.expanded ? block.actions.slice(1) : []
            delegate: Loader {
                required property var modelData
                sourceComponent: actionTile
                onLoaded: item.action = modelData
            }
        }
    }
}
