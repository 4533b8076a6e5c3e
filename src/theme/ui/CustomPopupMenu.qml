import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// A menu at a point (a right-click): rows ({value, icon, label, textColor, iconColor}) at least
// 180 px wide, kept 8 px inside the window. `chosen(value)` reports a choice; `closedWithout()`
// a close by a tap outside or Escape. The keyboard goes back to what held it when it opened.
// Up and Down move through the rows, drawn as a hovered one; Return, Enter or Space chooses it.
T.Popup {
    id: menu
    property var items: []
    property point position: Qt.point(0, 0)
    signal chosen(var value)
    signal closedWithout()
    property bool _picked: false
    // The row the keyboard points at; -1 until an arrow key is pressed.
    property int currentIndex: -1
    function _step(delta) {
        const n = items.length
        if (n === 0)
            return
        currentIndex = currentIndex < 0 ? (delta > 0 ? 0 : n - 1) : Math.max(0, Math.min(n - 1, currentIndex + delta))
    }
    function _chooseCurrent() {
        if (currentIndex < 0 || currentIndex >= items.length)
            return
        const value = items[currentIndex].value
        _picked = true
        close()
        chosen(value)
    }

    function openAt(p) {
        position = p
        open()
    }

    parent: T.Overlay.overlay
    modal: true
    dim: false
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    // Kept inside the window by the size it draws (its rows' widest label and their count).
    readonly property point placed: UiLogic.customPopupPosition(position, Qt.size(parent ? parent.width : 0, parent ? parent.height : 0), items.length, Qt.size(implicitWidth, implicitHeight))
    // An open menu hides the tooltips (a tooltip of the button that opened it would lie over it).
    ModalPresenceToken { menu: true; active: menu.visible }
    x: placed.x
    y: placed.y
    padding: 0
    // A template popup takes no size from its content unless told to.
    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight
    background: null
    T.Overlay.modal: Item {}
    onAboutToShow: { _picked = false; currentIndex = -1 }
    onClosed: {
        // The keys go back to what held them before the choice is told (it may open a dialog).
        _keysBack.handBack()
        if (!_picked)
            closedWithout()
    }
    // Held by a property, not in the content, which its own contentItem replaces.
    readonly property KeyboardReturn _keysBack: KeyboardReturn { popup: menu }
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120; easing.type: Easing.OutQuad }
        NumberAnimation { property: "scale"; from: 0.95; to: 1; duration: 120; easing.type: Easing.OutQuad }
    }
    transformOrigin: T.Popup.TopLeft

    contentItem: Rectangle {
        focus: true
        Keys.onUpPressed: menu._step(-1)
        Keys.onDownPressed: menu._step(1)
        Keys.onReturnPressed: menu._chooseCurrent()
        Keys.onEnterPressed: menu._chooseCurrent()
        Keys.onSpacePressed: menu._chooseCurrent()
        implicitWidth: Math.max(180, rows.widest + 8)
        implicitHeight: menu.items.length * 40 + 12
        radius: 10
        color: AppTheme.bgCard
        border.width: AppTheme.hairline
        border.color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.12)
        Column {
            id: rows
            y: 6
            width: parent.width
            property real widest: {
                let m = 0
                for (let i = 0; i < repeater.count; ++i)
                    if (repeater.itemAt(i)) m = Math.max(m, repeater.itemAt(i).contentWidth)
                return m
            }
            Repeater {
                id: repeater
                model: menu.items
                delegate: Item {
                    id: row
                    required property var modelData
                    required property int index
                    readonly property real contentWidth: 12 + 16 + 10 + label.implicitWidth + 12
                    width: rows.width
                    height: 40
                    Rectangle {
                        x: 4
                        width: parent.width - 8
                        height: parent.height
                        radius: 6
                        objectName: "menuRowFill"
                        color: mouse.containsMouse || menu.currentIndex === row.index ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"
                        Behavior on color { ColorAnimation { duration: 80 } }
                        SvgIcon {
                            id: icon
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            width: 16; height: 16
                            source: row.modelData.icon || ""
                            color: row.modelData.iconColor || AppTheme.txtSecondary
                        }
                        AppText {
                            id: label
                            x: 12 + 16 + 10
                            width: Math.min(implicitWidth, parent.width - x - 12)
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.modelData.label
                            size: 13
                            weight: 400
                            color: row.modelData.textColor || AppTheme.txtPrimary
                        }
                        // The row the keys are on shows the ring; a row under the pointer only
                        // its highlight.
                        FocusRing { control: row; ringRadius: 6; visible: menu.currentIndex === row.index }
                    }
                    MouseArea {
                        id: mouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            menu._picked = true
                            menu.close()
                            menu.chosen(row.modelData.value)
                        }
                    }
                }
            }
        }
    }
}
