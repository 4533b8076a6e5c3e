import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The desktop layout's menu bar, with its one menu, "View". The window draws its own frame, so
// no native bar holds it: the bar comes up at the top-left corner when Alt is pressed and let go
// alone, or with F10, as on a Windows window whose menu bar is hidden, and it goes again with its
// menu. The entries name the keys that the shell and the zoom serve anyway and bind none of their
// own, so no key is claimed twice.
MenuBar {
    id: bar
    objectName: "viewMenuBar"
    // Set by the shell: the document panel whose visibility "Toggle Document Panel" flips.
    property var panel: null
    readonly property alias viewMenu: view
    readonly property bool menuOpen: view.visible
    // Called up by its keys; it goes when its menu closes.
    property bool called: false
    // The menu went and had nothing to give the keyboard back to: the shell takes it, so that
    // its keys keep working.
    signal dismissed()

    visible: called || menuOpen
    height: visible ? implicitHeight : 0
    Connections {
        target: view
        // The keys go back to what held them when the menu was called up (a page's field, the
        // shell), so typing goes on there.
        function onClosed() {
            bar.called = false
            if (!keysBack.handBack())
                bar.dismissed()
        }
    }
    KeyboardReturn { id: keysBack; popup: view }
    background: Rectangle { color: AppTheme.bgCard; border.width: 1; border.color: AppTheme.bdrLight }

    // Called up by its keys, the menu opens with its first entry current, so that the arrows and
    // Enter go on from there as in a window's own menu bar.
    function openViewMenu() {
        called = true
        const item = bar.itemAt(0) as MenuBarItem
        // The menu takes the keys as it opens, and notes what held them before.
        if (item) {
            item.triggered()
            view.currentIndex = 0
        }
    }

    delegate: MenuBarItem {
        id: barItem
        objectName: "viewMenuTitle"
        contentItem: AppText { text: barItem.text; size: 13; weight: 500; color: AppTheme.txtPrimary; verticalAlignment: Text.AlignVCenter }
        background: Rectangle {
            implicitWidth: 40
            implicitHeight: 30
            color: barItem.highlighted ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08) : "transparent"
        }
    }

    component Entry: MenuItem {
        id: entry
        property string keys
        signal chosen()
        onTriggered: chosen()
        implicitWidth: 260
        implicitHeight: 34
        leftPadding: 12
        rightPadding: 12
        contentItem: Item {
            AppText { anchors.verticalCenter: parent.verticalCenter; text: entry.text; size: 13; color: AppTheme.txtPrimary }
            AppText {
                objectName: "keys"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: entry.keys
                size: 12
                color: AppTheme.txtSecondary
            }
        }
        background: Rectangle {
            color: entry.highlighted ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08) : "transparent"
            radius: 4
        }
    }

    Menu {
        id: view
        objectName: "viewMenu"
        title: "View"
        topPadding: 4
        bottomPadding: 4
        background: Rectangle {
            implicitWidth: 260
            color: AppTheme.bgCard
            radius: 6
            border.width: 1
            border.color: AppTheme.bdrLight
        }
        Entry {
            objectName: "viewToggleDarkMode"
            text: "Toggle Dark Mode"
            keys: "Ctrl+Shift+D"
            onChosen: if (AppScope.theme) AppScope.theme.cycle()
        }
        Entry {
            objectName: "viewToggleDocumentPanel"
            text: "Toggle Document Panel"
            keys: "Ctrl+."
            onChosen: if (bar.panel) bar.panel.toggleVisibility()
        }
        MenuSeparator {
            contentItem: Rectangle { implicitHeight: 1; color: AppTheme.bdrLight }
        }
        Entry {
            objectName: "viewZoomIn"
            text: "Zoom In"
            keys: "Ctrl+="
            onChosen: if (AppScope.zoom) AppScope.zoom.zoomIn()
        }
        Entry {
            objectName: "viewZoomOut"
            text: "Zoom Out"
            keys: "Ctrl+-"
            onChosen: if (AppScope.zoom) AppScope.zoom.zoomOut()
        }
        Entry {
            objectName: "viewActualSize"
            text: "Actual Size"
            keys: "Ctrl+0"
            onChosen: if (AppScope.zoom) AppScope.zoom.reset()
        }
    }
}
