import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme
import App.Views.Dashboard

// "/dashboard" and "/scope": the live home widgets in a briefing, a grid or a list, with the
// top-bar controls, the focused-subject line, and the compiling, empty and error bodies.
Rectangle {
    id: page
    objectName: "dashboardPage"
    property var route: ({})
    color: AppTheme.bg

    DashboardViewModel {
        id: dashboardVm
        objectName: "dashboardViewModel"
        onSnack: function(message) { snackBar.show(message) }
        onPushRoute: function(location) { if (AppScope.router) AppScope.router.push(location) }
    }
    Component.onCompleted: dashboardVm.start()

    PageScaffold {
        anchors.fill: parent
        hideMiddleToggles: true
        // While the session context is obtained, or failed, the page has no controls of its own.
        // While the session context is obtained, or failed, the page has no controls of its own.
        actions: dashboardVm.sessionReady ? [addWidgetButton, editButton, modeButton, refreshButton, overflowButton] : []

        Column {
            anchors.fill: parent
            Item {
                id: focusLine
                readonly property string subject: dashboardVm.sessionReady ? dashboardVm.focusedSubjectName : ""
                width: parent.width
                height: subject !== "" ? 12 + chipRow.height : 0
                visible: subject !== ""
                Row {
                    id: chipRow
                    x: 24; y: 12
                    spacing: 8
                    ElegantToneChip { label: "Focused on " + focusLine.subject; tone: "neutral"; filled: true; anchors.verticalCenter: parent.verticalCenter }
                    TextActionButton {
                        text: "Clear"
                        textColor: AppTheme.accent
                        onClicked: dashboardVm.clearFocus()
                    }
                }
            }
            Item {
                id: bodyArea
                width: parent.width
                height: parent.height - focusLine.height

                Loader {
                    anchors.fill: parent
                    sourceComponent: dashboardVm.body === "error" ? errorBody : dashboardVm.body === "compiling" ? compilingBody
                                   : dashboardVm.body === "empty" ? emptyBody
                                   : dashboardVm.viewMode === "briefing" ? (dashboardVm.briefingEmpty ? emptyBody : briefingBody) : masonryBody
                }
            }
        }
    }

    // Closing the add-widget sheet refreshes everything, so a widget made there shows at once.
    Component {
        id: addWidgetButton
        AddWidgetEntryPoint { onFinished: dashboardVm.refresh() }
    }
    Component {
        id: editButton
        TileIconButton { objectName: "editWidgets"; code: 0xF03EB; tip: "Edit widgets"; tint: AppTheme.txtSecondary; onClicked: page.openCatalog() }
    }
    // "Edit widgets" while it is open (the snack bar stands clear of it), else null.
    property WidgetCatalogDrawer openDrawer: null
    // A fresh drawer per opening, so the catalogue is fetched each time it opens.
    function openCatalog() {
        const drawer = catalogDrawer.createObject(page) as WidgetCatalogDrawer
        openDrawer = drawer
        drawer.open()
        return drawer
    }
    Component {
        id: catalogDrawer
        WidgetCatalogDrawer {
            id: shownDrawer
            onClosed: {
                if (page.openDrawer === shownDrawer)
                    page.openDrawer = null
                destroy()
            }
            // The snack bar over the drawer's foot keeps the rows above it.
            footRoom: snackLayer.onDrawerFoot && snackBar.visible ? snackBar.height + 2 * snackLayer.drawerInset : 0
            model.shownShapeIds: dashboardVm.shownShapeIds
            onDashboardChanged: dashboardVm.refresh()
            onSnack: function(message) { snackBar.show(message) }
        }
    }
    Component {
        id: modeButton
        TileIconButton {
            objectName: "viewModeCycle"
            code: dashboardVm.viewMode === "briefing" ? 0xF0395 : dashboardVm.viewMode === "grid" ? 0xF0570 : 0xF0279
            tip: "Switch to " + dashboardVm.nextViewModeTitle + " view"
            tint: AppTheme.txtSecondary
            onClicked: dashboardVm.cycleViewMode()
        }
    }
    Component {
        id: refreshButton
        TileIconButton {
            id: refresh
            objectName: "dashboardRefresh"
            code: 0xF0450
            enabled: !dashboardVm.streaming
            tip: dashboardVm.streaming ? "Refreshing\u2026" : "Refresh dashboard"
            tint: AppTheme.txtSecondary
            onClicked: dashboardVm.refresh()
            NumberAnimation on spin { from: 0; to: 360; duration: 900; loops: Animation.Infinite; running: dashboardVm.streaming }
            Connections { target: dashboardVm; function onStateChanged() { if (!dashboardVm.streaming) refresh.spin = 0 } }
        }
    }
    Component {
        id: overflowButton
        Item {
            width: 32; height: 32
            TileIconButton {
                id: more
                anchors.fill: parent
                objectName: "dashboardOverflow"
                code: 0xF01D9
                tip: "More dashboard options"
                tint: AppTheme.txtSecondary
                onClicked: overflow.open()
            }
            ElegantPopup {
                id: overflow
                anchor: more
                align: "end"
                items: [{ value: "reset", label: "Reset to default", icon: "assets/icons/ui_refresh.svg" }]
                onSelected: function(value) { if (value === "reset") dashboardVm.confirmReset() }
            }
        }
    }

    Component {
        id: compilingBody
        Item {
            objectName: "dashboardCompiling"
            Column {
                anchors.centerIn: parent
                spacing: 0
                SpinnerIndicator { anchors.horizontalCenter: parent.horizontalCenter; width: 28; height: 28; opacity: 0.6 }
                Item { width: 1; height: 16 }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Compiling insights"; size: 16; weight: 600; color: AppTheme.txtPrimary }
                Item { width: 1; height: 6 }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Reading your streams, drafting your day"; size: 13; color: AppTheme.txtSecondary }
            }
        }
    }
    Component {
        id: emptyBody
        Item {
            objectName: "dashboardEmpty"
            Column {
                anchors.centerIn: parent
                width: Math.min(parent.width - 64, 460)
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 88; height: 88; radius: 44
                    color: Qt.rgba(0x0F / 255, 0x7B / 255, 0x0F / 255, 0.08)
                    TileGlyph { anchors.centerIn: parent; code: 0xF032A; size: 44; color: "#0F7B0F" }
                }
                Item { width: 1; height: 20 }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Quiet for now"; size: 17; weight: 600; color: AppTheme.txtPrimary }
                Item { width: 1; height: 6 }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap; elide: Text.ElideNone
                    text: "I'll surface things here as I learn what to track. Tell me what's on your plate to get started."
                    size: 14; color: AppTheme.txtSecondary
                }
            }
        }
    }
    Component {
        id: errorBody
        Item {
            objectName: "dashboardError"
            Column {
                anchors.centerIn: parent
                width: Math.min(parent.width - 64, 520)
                TileGlyph { anchors.horizontalCenter: parent.horizontalCenter; code: 0xF05D6; size: 48; color: AppTheme.txtSecondary; opacity: 0.5 }
                Item { width: 1; height: 12 }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; elide: Text.ElideNone; text: dashboardVm.error; size: 16; color: AppTheme.txtSecondary }
            }
        }
    }
    Component {
        id: briefingBody
        DashboardBriefingView { objectName: "dashboardBriefing"; vm: dashboardVm; briefing: dashboardVm.briefing; tiles: dashboardVm.tiles }
    }
    Component {
        id: masonryBody
        Flickable {
            id: flick
            objectName: "dashboardMasonry"
            contentHeight: masonry.implicitHeight + 40
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            MasonryLayout {
                id: masonry
                readonly property bool listMode: dashboardVm.viewMode === "list"
                x: listMode ? Math.max(24, (flick.width - width) / 2) : 24
                y: 20
                width: listMode ? Math.min(820, flick.width - 48) : flick.width - 48
                columns: dashboardVm.columns(flick.width - 48, dashboardVm.viewMode)
                columnSpacing: 24
                rowSpacing: 24
                Repeater {
                    // Rows that change one at a time: a tile's change keeps the tile, the keys on
                    // it and the scroll.
                    model: dashboardVm.tileRows
                    delegate: DraggableTile {
                        required property var modelData
                        required property int index
                        tile: modelData
                        tileIndex: index
                        vm: dashboardVm
                        height: implicitHeight
                    }
                }
            }
        }
    }

    // The page's snack bar, 24 from the page's left, right and bottom edges. It stands in the
    // window's overlay above the popups, as the app's toasts do: a message raised while "Edit
    // widgets" is open (a failed save) shows over the drawer's dimmed backdrop, not under it, and
    // never over the rows the user works in: in the page's part left of the drawer where that part
    // is wide enough, else at the drawer's foot, the drawer's list ending above it. The toasts stand
    // clear of it, as of a form's save bar.
    // The window's overlay, as known from inside the page: the page is made before it is placed in
    // a window, and the layer, once moved out of the page, would never learn of the window.
    Item { id: windowOverlay; readonly property Item overlay: T.Overlay.overlay }
    Item {
        id: snackLayer
        parent: windowOverlay.overlay
        anchors.fill: parent
        z: 999999
        visible: page.visible
        // Only the bar is drawn: the layer over the whole window takes no press or wheel.
        containmentMask: QtObject { function contains(point: point): bool { return false } }
        // Where the page lies in the window, measured as the bar shows and as the page resizes.
        property rect pageArea: Qt.rect(0, 0, 0, 0)
        function measure() { pageArea = page.mapToItem(snackLayer, 0, 0, page.width, page.height) }
        // The drawer stands in the same overlay: its place is in the layer's own coordinates.
        readonly property WidgetCatalogDrawer drawerPanel: page.openDrawer
        readonly property real drawerLeft: drawerPanel ? drawerPanel.x : pageArea.x + pageArea.width
        // The part of the page left of the drawer holds the bar when it is at least this wide.
        readonly property real narrowestBeside: 280
        readonly property bool besideDrawer: !!drawerPanel && drawerLeft - 24 - (pageArea.x + 24) >= narrowestBeside
        readonly property bool onDrawerFoot: !!drawerPanel && !besideDrawer
        readonly property real drawerInset: 16
        Connections {
            target: page
            function onWidthChanged() { snackLayer.measure() }
            function onHeightChanged() { snackLayer.measure() }
        }

        Rectangle {
            id: snackBar
            objectName: "dashboardSnack"
            property string message
            function show(text) {
                snackLayer.measure()
                message = text
                visible = true
                hideTimer.restart()
            }
            visible: false
            x: snackLayer.onDrawerFoot ? snackLayer.drawerLeft + snackLayer.drawerInset : snackLayer.pageArea.x + 24
            y: snackLayer.onDrawerFoot ? snackLayer.drawerPanel.y + snackLayer.drawerPanel.height - snackLayer.drawerInset - height
                                       : snackLayer.pageArea.y + snackLayer.pageArea.height - 24 - height
            width: Math.max(0, snackLayer.onDrawerFoot ? snackLayer.drawerPanel.width - 2 * snackLayer.drawerInset
                               : snackLayer.besideDrawer ? snackLayer.drawerLeft - 24 - x : snackLayer.pageArea.width - 48)
            height: 48
            radius: 8
            color: AppTheme.isDark ? "#EDEDED" : "#323232"
            AppText { anchors.verticalCenter: parent.verticalCenter; x: 16; width: parent.width - 32; text: snackBar.message; size: 14; color: AppTheme.isDark ? "#1A1A1A" : "white" }
            Timer { id: hideTimer; objectName: "snackHideTimer"; interval: 4000; onTriggered: snackBar.visible = false }
            ToastClearArea {}
        }
    }
}
