import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.PendingActions

// One block of a pending action's content, as the detail page's view model describes it: a
// header, a card holding blocks of its own, or one of the leaf blocks. Buttons report their
// action through `acted`; the editor edits `emailDraft` on the view model.
Loader {
    id: root
    property var block: ({})
    property var vm: null
    signal acted(string action)
    width: parent ? parent.width : 600
    sourceComponent: block.type === "header" ? headerBlock : block.type === "card" ? cardBlock : leafBlock

    Component {
        id: headerBlock
        ElegantCard {
            padding: 16
            Row {
                width: parent.width
                spacing: 12
                Rectangle {
                    width: 40; height: 40; radius: 8
                    color: Qt.rgba(0x3D / 255, 0x4A / 255, 0x94 / 255, 0.1)
                    SvgIcon { anchors.centerIn: parent; width: 20; height: 20; source: "assets/icons/" + (root.block.icon || "ui_info") + ".svg"; color: AppTheme.primaryText }
                }
                Column {
                    width: parent.width - 52 - badge.width - 12
                    spacing: 2
                    anchors.verticalCenter: parent.verticalCenter
                    AppText { objectName: "headerTitle"; width: parent.width; text: root.block.title || ""; textStyle: "headlineSmall"; weight: 600; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; elide: Text.ElideNone }
                    AppText { visible: (root.block.subtitle || "") !== ""; width: parent.width; text: root.block.subtitle || ""; size: 12; color: AppTheme.txtSecondary }
                }
                Rectangle {
                    id: badge
                    visible: (root.block.badge || "") !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    width: visible ? badgeText.implicitWidth + 16 : 0
                    height: 22; radius: 11
                    color: Qt.rgba(0x3D / 255, 0x4A / 255, 0x94 / 255, 0.1)
                    AppText { id: badgeText; objectName: "statusBadge"; anchors.centerIn: parent; text: root.block.badge || ""; size: 11; weight: 600; color: AppTheme.isDark ? "#9AA6E8" : AppTheme.primary }
                }
            }
        }
    }

    Component {
        id: cardBlock
        ElegantCard {
            padding: 16
            spacing: 10
            accentColor: root.block.accent ? AppTheme.toneColor(root.block.accent) : "transparent"
            ElegantSectionLabel { visible: (root.block.title || "") !== ""; width: parent.width; text: root.block.title || "" }
            // Counted, not listed: each change of the card hands a new list of its items, and a
            // list model would make every leaf anew (a button pressed from the keys would lose them).
            Repeater {
                model: (root.block.items || []).length
                delegate: PendingActionLeaf {
                    required property int index
                    width: parent ? parent.width : 0
                    block: (root.block.items || [])[index] || ({})
                    vm: root.vm
                    onActed: function(action) { root.acted(action) }
                }
            }
        }
    }

    Component {
        id: leafBlock
        PendingActionLeaf {
            block: root.block
            vm: root.vm
            onActed: function(action) { root.acted(action) }
        }
    }
}
