import QtQuick
import QtQuick.Window
import App.Core
import App.Theme

// The 52-pixel top bar of every full-width page: back button, "title | app name", an optional
// centre item and the actions, which stop 138 pixels short of the right edge (the caption
// buttons' reserve). The whole bar drags the window; a double-click maximises or restores.
Rectangle {
    id: bar
    property var title: undefined          // text, or undefined for none
    property bool showBack: false
    property var backAction: null          // function, or null for the default
    property var actions: []               // list of Components
    property Component center: null
    property string fallbackRoute: "/dashboard"

    readonly property bool hasTitle: title !== undefined && title !== null
    // The title is cut only where the bar has no more room: it may run up to the centre item or,
    // without one, up to the actions, 12 pixels short of either.
    readonly property real titleStart: 16 + 32 + 12
    readonly property real titleEnd: {
        const actionsLeft = actionRow.visible ? actionRow.x : width - 138
        const centreLeft = centreSlot.active && centreSlot.item ? centreSlot.x : actionsLeft
        return Math.min(actionsLeft, centreLeft) - 12
    }
    readonly property real titleMaxWidth: Math.max(0, titleEnd - titleStart)

    implicitHeight: 52
    height: 52
    // The caption overlay's drag strip stands back while a page top bar exists, so the bar's own
    // buttons take their clicks (the bar moves the window itself).
    Component.onCompleted: ShellChromeState.pageTopBarShown()
    Component.onDestruction: ShellChromeState.pageTopBarGone()
    color: AppTheme.bg

    MouseArea {
        anchors.fill: parent
        property bool moving: false
        onPressed: moving = false
        onPositionChanged: {
            if (pressed && !moving && bar.Window.window) {
                moving = true
                bar.Window.window.startSystemMove()
            }
        }
        onDoubleClicked: {
            const w = bar.Window.window
            if (w)
                w.visibility = w.visibility === Window.Maximized ? Window.Windowed : Window.Maximized
        }
    }

    // Made before the centre item, so that the keys reach the back button first, as the bar reads.
    Row {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Item {
            width: 32
            height: 32
            TopBarIconButton {
                id: backButton
                objectName: "topBarBack"
                visible: bar.showBack
                // A click leaves the keys where the user was typing: a page that asks first and
                // is kept gives them back to its text, not to this button.
                focusPolicy: Qt.TabFocus
                svgAsset: "assets/icons/back.svg"
                tip: "Back"
                readonly property bool couldPop: AppScope.router ? AppScope.router.canPop : false
                onClicked: {
                    const action = bar.backAction
                    if (action)
                        action()
                    else if (AppScope.router)
                        AppScope.router.back(bar.fallbackRoute)
                }
            }
        }
        // Made only while there is a title to show.
        Loader {
            active: bar.hasTitle
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: Text {
                objectName: "topBarTitle"
                textFormat: Text.PlainText
                width: Math.min(implicitWidth, bar.titleMaxWidth)
                text: bar.title + " | " + ShellTheme.appName
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppTheme.txtPrimary
                font.pixelSize: 15
                font.weight: Font.Medium
            }
        }
    }

    // The centre item sits in the middle of the bar while it fits there, and moves left (never
    // past the title's start) rather than run under the actions. An item with a `maximumWidth`
    // (the team pill) is told the room between the title's start and the actions, and cuts its
    // own text to it, so at no width does it cover an action.
    Loader {
        id: centreSlot
        objectName: "topBarCentre"
        readonly property real actionsLeft: actionRow.visible ? actionRow.x : bar.width - 138
        readonly property real room: Math.max(0, actionsLeft - 12 - bar.titleStart)
        // The item's own width, not the loader's: the loader takes its size from the item again when
        // it moves, which would read this binding back while it is being written.
        readonly property real itemWidth: item ? (item as Item).width : 0
        x: item ? Math.max(bar.titleStart, Math.min((bar.width - itemWidth) / 2, actionsLeft - 12 - itemWidth)) : 0
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: bar.center
        active: bar.center !== null
        // Read once per item: a binding on the property it sets would read it back.
        property bool takesMaximum: false
        onItemChanged: takesMaximum = item !== null && ("maximumWidth" in item)
    }
    Binding {
        target: centreSlot.item
        when: centreSlot.takesMaximum
        property: "maximumWidth"
        value: centreSlot.room
    }

    Row {
        id: actionRow
        objectName: "topBarActions"
        anchors.right: parent.right
        anchors.rightMargin: 138
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        visible: bar.actions && bar.actions.length > 0
        Repeater {
            model: bar.actions
            // A Row puts every child at its top; a taller action (a text button) would lift the
            // icon buttons above the caption buttons' line, so each action is centred on its own.
            delegate: Loader {
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                sourceComponent: modelData
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppTheme.sidebarBorderColor
    }
}
