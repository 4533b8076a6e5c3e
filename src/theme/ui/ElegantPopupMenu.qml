import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The menu of an elegant popup: rows of items ({value, label, icon, iconAsset, enabled,
// destructive, selected}) under an optional header, opening over 120 ms from `originCorner`
// ("start", "end", "center"). `selected(value)` reports a choice. A destructive row (delete,
// remove, stop, ...) is drawn in the error colour, as every destructive action is.
Item {
    id: menu
    property var items: []
    property real menuWidth: 240
    property string originCorner: "start"
    property Component header
    property int highlightedIndex: -1  // the keyboard's row, drawn like a hovered one
    signal itemChosen(var value)
    readonly property color accent: AppTheme.isDark ? AppTheme.accent : AppTheme.primary
    // The height the menu draws, from its parts: known as soon as it is made (a Column lays out
    // only on the next frame), so a popup can place it next to its anchor before it shows.
    readonly property real drawnHeight: headerLoader.height + (headerDivider.visible ? 1 : 0) + menu.items.length * rowHeight + 12
    readonly property int rowHeight: 36

    // An open menu hides the tooltips (a tooltip of the button that opened it would lie over it).
    ModalPresenceToken { menu: true; active: menu.visible }

    width: menuWidth
    implicitHeight: frame.height
    height: implicitHeight
    transformOrigin: originCorner === "end" ? Item.TopRight : originCorner === "center" ? Item.Top : Item.TopLeft
    opacity: 0
    scale: 0.95
    Component.onCompleted: { opacity = 1; scale = 1 }
    Behavior on opacity { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
    Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }

    ElegantShadow { target: frame; radius: 10; shadows: AppTheme.isDark ? [] : [{ color: Qt.rgba(0, 0, 0, 0.12), dx: 0, dy: 4, blur: 12, spread: 0 }] }
    Rectangle {
        id: frame
        width: parent.width
        height: menu.drawnHeight
        radius: 10
        color: AppTheme.bgCard
        border.width: AppTheme.hairline
        border.color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.15)
        Column {
            id: column
            y: 6
            width: parent.width
            Loader { id: headerLoader; width: parent.width; height: item ? (item as Item).implicitHeight : 0; sourceComponent: menu.header; active: menu.header !== null }
            Item {
                id: headerDivider
                objectName: "headerDivider"
                visible: menu.header !== null && menu.items.length > 0
                width: parent.width
                height: 1
                Rectangle { width: parent.width; height: 0.5; anchors.verticalCenter: parent.verticalCenter; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.2) }
            }
            Repeater {
                model: menu.items
                delegate: Item {
                    id: row
                    required property var modelData
                    required property int index
                    objectName: "popupRow" + index
                    readonly property bool rowEnabled: modelData.enabled !== false
                    readonly property bool rowSelected: modelData.selected === true
                    readonly property bool rowDestructive: modelData.destructive === true
                    readonly property color labelColor: !rowEnabled ? AppTheme.txtTertiary : rowSelected ? menu.accent : rowDestructive ? AppTheme.errorText : AppTheme.txtPrimary
                    readonly property color iconColor: !rowEnabled ? AppTheme.txtTertiary : rowSelected ? menu.accent : rowDestructive ? AppTheme.errorText : AppTheme.txtSecondary
                    width: column.width
                    height: menu.rowHeight
                    Rectangle {
                        objectName: "rowBackground"
                        x: 4
                        width: parent.width - 8
                        height: parent.height
                        radius: 6
                        color: (mouse.containsMouse || menu.highlightedIndex === row.index) && row.rowEnabled ? AppTheme.withAlpha(AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06), AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06).a) : "transparent"
                        Behavior on color { ColorAnimation { duration: 80 } }
                        SvgIcon {
                            id: icon
                            objectName: "rowIcon"
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            width: 16; height: 16
                            visible: source.length > 0
                            source: row.modelData.iconAsset ? row.modelData.iconAsset : (row.modelData.icon ? row.modelData.icon : "")
                            color: row.iconColor
                        }
                        AppText {
                            objectName: "rowLabel"
                            x: icon.visible ? 12 + 16 + 10 : 12
                            width: parent.width - x - 12 - (row.rowSelected ? 14 + 8 : 0)
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.modelData.label
                            textStyle: "bodySmall"
                            weight: row.rowSelected ? 600 : 500
                            color: row.labelColor
                        }
                        SvgIcon {
                            visible: row.rowSelected
                            x: parent.width - 12 - 14
                            anchors.verticalCenter: parent.verticalCenter
                            width: 14; height: 14
                            source: "assets/icons/ui_check.svg"
                            color: menu.accent
                        }
                        // The row the keys are on shows the ring; a row under the pointer only
                        // its highlight.
                        FocusRing { control: row; ringRadius: 6; visible: menu.highlightedIndex === row.index && row.rowEnabled }
                    }
                    MouseArea {
                        id: mouse
                        anchors.fill: parent
                        hoverEnabled: row.rowEnabled
                        enabled: row.rowEnabled
                        cursorShape: row.rowEnabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                        onClicked: menu.itemChosen(row.modelData.value)
                    }
                }
            }
        }
    }
}
