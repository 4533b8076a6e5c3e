import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme
import App.Views.Dashboard

// "Edit widgets": slides in from the right over the dashboard. The widgets on the dashboard can
// be dragged into a new order (or moved with the arrow keys on their grip) and switched off; the
// catalogue's other widgets, grouped by kind, are added with a tap. Every change is saved at once;
// the header's close button and Escape close the drawer, a tap on the backdrop does not.
AppPopup {
    id: drawer
    objectName: "widgetCatalogDrawer"
    // Told after every saved change (the page refreshes) and with each failure's message.
    signal dashboardChanged()
    signal snack(string message)
    property alias model: catalog
    // Room kept free at the drawer's foot for what stands over it there (the page's snack bar):
    // the list ends above it, so its last rows scroll into sight rather than lie under it.
    property real footRoom: 0

    parent: T.Overlay.overlay
    modal: true
    closePolicy: Popup.CloseOnEscape
    readonly property real windowWidth: parent ? parent.width : 1440
    width: windowWidth >= 720 ? 380 : windowWidth * 0.92
    height: parent ? parent.height : 900
    y: 0
    x: windowWidth - width * shown
    property real shown: 0
    padding: 0
    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.25)
        Accessible.name: "Edit widgets"
    }
    enter: Transition { NumberAnimation { property: "shown"; from: 0; to: 1; duration: 240; easing.type: Easing.OutCubic } }
    exit: Transition { NumberAnimation { property: "shown"; from: 1; to: 0; duration: 240; easing.type: Easing.InCubic } }
    onOpened: {
        // Opened from the keys, the close button shows its ring: Return or Space will press it.
        drawer.keysTo(closeButton)
        listClear.measureAgain()
    }
    onAboutToHide: catalog.close()

    // A widget switched moves to the other section, and its row there takes the keys that fell
    // with the old row, so that the next key acts on it (else Tab started again at the top). A
    // removal moves it only once the dashboard has been read again; keys the user has put
    // elsewhere meanwhile stay there.
    KeysHandOn { id: switchedKeys; objectName: "switchedKeys"; scope: drawer.contentItem }

    WidgetCatalogDrawerModel {
        id: catalog
        onDashboardChanged: drawer.dashboardChanged()
        onSnack: function(message) {
            // Refused: the widget stays where it was, and no row made later takes the keys.
            switchedKeys.forget()
            drawer.snack(message)
        }
    }
    Component.onCompleted: catalog.start()

    background: Rectangle {
        color: AppTheme.bg
        ElegantShadow { anchors.fill: parent; z: -1 }
    }

    contentItem: Column {
        Item {
            width: parent.width
            height: 16 + 36 + 8
            AppText {
                x: 20; y: 16
                width: parent.width - 20 - 8 - closeButton.width - 4
                height: 36
                verticalAlignment: Text.AlignVCenter
                text: "Edit widgets"
                size: 20; weight: 600
                letterSpacing: 0.15
                color: AppTheme.txtPrimary
            }
            TileIconButton {
                id: closeButton
                objectName: "catalogClose"
                x: parent.width - 8 - width; y: 16
                width: 36; height: 36
                code: 0xF0156
                tip: "Close"
                tint: AppTheme.txtSecondary
                tintOpacity: 0.75
                onClicked: drawer.close()
            }
        }
        Item {
            width: parent.width
            height: drawer.height - 60 - drawer.footRoom
            // The app's toasts stand left of the rows rather than over them, where there is room.
            ToastClearArea { id: listClear; beside: true }
            SpinnerIndicator {
                objectName: "catalogLoading"
                anchors.centerIn: parent
                width: 22; height: 22
                visible: catalog.state === "loading"
            }
            AppText {
                objectName: "catalogMessage"
                anchors.centerIn: parent
                width: parent.width - 48
                visible: catalog.state === "error" || catalog.state === "empty"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap; elide: Text.ElideNone
                text: catalog.state === "error" ? "Couldn't load the catalog right now." : "Nothing to set up \u2014 there's no widget available for this account yet."
                size: 16
                color: AppTheme.txtSecondary
            }
            Flickable {
                id: list
                objectName: "catalogList"
                anchors.fill: parent
                anchors.leftMargin: 16; anchors.rightMargin: 16
                visible: catalog.state === "sections"
                contentHeight: sections.implicitHeight + 24
                clip: true
                ScrollBar.vertical: ScrollBar {}
                Column {
                    id: sections
                    width: list.width

                    CatalogHeading {
                        visible: catalog.onDashboard.length > 0
                        text: "On your dashboard"
                        topPad: 8
                    }
                    AppText {
                        visible: catalog.onDashboard.length > 0
                        x: 4; width: parent.width - 8
                        text: "Drag to reorder. Toggle off to remove from the dashboard."
                        size: 11; lineHeightFactor: 1.3
                        wrapMode: Text.Wrap; elide: Text.ElideNone
                        color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.7)
                    }
                    Item {
                        id: onDash
                        objectName: "catalogOnDashboard"
                        readonly property real rowHeight: 40
                        // The row an arrow key moved keeps the keys: every move lists the rows anew.
                        readonly property RowKeysKeeper rowKeys: RowKeysKeeper {}
                        function moveKeyed(shapeId, from, to) {
                            rowKeys.keep(shapeId)
                            catalog.reorder(from, to)
                        }
                        width: parent.width
                        height: catalog.onDashboard.length * rowHeight
                        Repeater {
                            model: catalog.onDashboard
                            delegate: Item {
                                id: onRow
                                required property var modelData
                                required property int index
                                property real dragOffset: 0
                                objectName: "on-" + modelData.shapeId
                                width: onDash.width
                                height: onDash.rowHeight
                                y: index * onDash.rowHeight + dragOffset
                                z: gripArea.pressed ? 2 : 0
                                Component.onCompleted: {
                                    onDash.rowKeys.made(modelData.shapeId, grip)
                                    switchedKeys.recheck()
                                }
                                // A row being dragged is lifted over the others on the drawer's own
                                // surface, so that its words do not run over the row beneath.
                                Rectangle {
                                    objectName: "dragSurface"
                                    anchors.fill: parent
                                    visible: gripArea.pressed
                                    radius: 8
                                    color: AppTheme.bg
                                    border.width: 1
                                    border.color: AppTheme.bdrHairline
                                }
                                // Where a drop at the current offset lands, as a slot between rows.
                                function dropSlot() {
                                    const target = Math.max(0, Math.min(catalog.onDashboard.length - 1, Math.round(index + dragOffset / onDash.rowHeight)))
                                    return target > index ? target + 1 : target
                                }
                                AbstractButton {
                                    id: grip
                                    objectName: "grip"
                                    x: 4
                                    width: 24; height: parent.height
                                    focusPolicy: Qt.StrongFocus
                                    Accessible.role: Accessible.Button
                                    Accessible.name: "Move " + onRow.modelData.title
                                    property real dragStartY: 0
                                    background: Rectangle { color: "transparent"; radius: 6; FocusRing { control: grip; ringRadius: 6 } }
                                    contentItem: TileGlyph { code: 0xF01DD; size: 16; color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.7) }
                                    HoverHandler { cursorShape: gripArea.pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor }
                                    Keys.onUpPressed: if (onRow.index > 0) onDash.moveKeyed(onRow.modelData.shapeId, onRow.index, onRow.index - 1)
                                    Keys.onDownPressed: if (onRow.index < catalog.onDashboard.length - 1)
                                                            onDash.moveKeyed(onRow.modelData.shapeId, onRow.index, onRow.index + 2)
                                    MouseArea {
                                        id: gripArea
                                        anchors.fill: parent
                                        preventStealing: true
                                        onPressed: function(mouse) { grip.dragStartY = mapToItem(onDash, mouse.x, mouse.y).y }
                                        onPositionChanged: function(mouse) { onRow.dragOffset = mapToItem(onDash, mouse.x, mouse.y).y - grip.dragStartY }
                                        onReleased: {
                                            const slot = onRow.dropSlot()
                                            const from = onRow.index
                                            onRow.dragOffset = 0
                                            if (slot !== from && slot !== from + 1)
                                                catalog.reorder(from, slot)
                                        }
                                        onCanceled: onRow.dragOffset = 0
                                    }
                                }
                                AppText {
                                    x: 4 + 24 + 8
                                    width: parent.width - x - 12 - onSwitch.width - 4
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: onRow.modelData.title
                                    size: 13; lineHeightFactor: 1.25
                                    color: AppTheme.txtPrimary
                                }
                                CatalogSwitch {
                                    id: onSwitch
                                    objectName: "switch"
                                    x: parent.width - 4 - width
                                    anchors.verticalCenter: parent.verticalCenter
                                    checked: true
                                    onToggled: {
                                        if (checked)
                                            return
                                        switchedKeys.handOn("add-" + onRow.modelData.shapeId)
                                        catalog.remove(onRow.modelData.shapeId)
                                    }
                                    // A refused removal leaves the widget on the dashboard, and this
                                    // row with it (the row is not made again): its switch goes on again.
                                    Connections {
                                        target: catalog
                                        function onSnack() { onSwitch.checked = true }
                                    }
                                }
                            }
                        }
                    }

                    CatalogHeading {
                        visible: catalog.groups.length > 0
                        text: "Add to your dashboard"
                        topPad: catalog.onDashboard.length > 0 ? 24 : 8
                    }
                    Repeater {
                        model: catalog.groups
                        delegate: Column {
                            id: group
                            required property var modelData
                            width: sections.width
                            CatalogHeading { text: group.modelData.heading; topPad: 20 }
                            Repeater {
                                model: group.modelData.rows
                                delegate: AbstractButton {
                                    id: addRow
                                    required property var modelData
                                    objectName: "add-" + modelData.shapeId
                                    width: group.width
                                    implicitHeight: Math.max(rowText.implicitHeight, addSwitch.height) + 16
                                    focusPolicy: Qt.StrongFocus
                                    hoverEnabled: true
                                    Accessible.role: Accessible.Button
                                    Accessible.name: "Add " + modelData.title
                                    Keys.onReturnPressed: clicked()
                                    Keys.onEnterPressed: clicked()
                                    onClicked: {
                                        switchedKeys.handOn("on-" + modelData.shapeId + "/switch")
                                        catalog.add(modelData.shapeId)
                                    }
                                    Component.onCompleted: switchedKeys.recheck()
                                    background: Rectangle {
                                        radius: 6
                                        color: addRow.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : "transparent"
                                        FocusRing { control: addRow; ringRadius: 6 }
                                    }
                                    contentItem: Item {
                                        Column {
                                            id: rowText
                                            x: 4
                                            width: parent.width - 8 - 12 - addSwitch.width
                                            anchors.verticalCenter: parent.verticalCenter
                                            spacing: 1
                                            AppText { width: parent.width; text: addRow.modelData.title; size: 13; lineHeightFactor: 1.25; color: AppTheme.txtPrimary }
                                            AppText {
                                                width: parent.width
                                                visible: addRow.modelData.matches !== ""
                                                text: addRow.modelData.matches
                                                size: 11; lineHeightFactor: 1.3
                                                wrapMode: Text.Wrap; elide: Text.ElideNone
                                                color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.7)
                                            }
                                        }
                                        CatalogSwitch {
                                            id: addSwitch
                                            objectName: "switch"
                                            x: parent.width - 4 - width
                                            anchors.verticalCenter: parent.verticalCenter
                                            checked: false
                                            focusPolicy: Qt.NoFocus
                                            onToggled: if (checked) catalog.add(addRow.modelData.shapeId)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    component CatalogHeading: AppText {
        property real topPad: 24
        x: 4
        width: parent ? parent.width - 8 : 0
        topPadding: topPad
        bottomPadding: 4
        size: 14; weight: 600; lineHeightFactor: 1.2
        color: AppTheme.txtPrimary
    }
    component CatalogSwitch: ElegantSwitch {
        focusPolicy: Qt.StrongFocus
    }
}
