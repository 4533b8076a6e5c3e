import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// Shows the app's toast queue in the window's top overlay: a column near the bottom edge, oldest
// at the top. Wide windows (600 px and up) pin the cards 16 px from the right edge and slide them
// in from the right; narrow ones stretch them between 12 px margins and slide them up. Where the
// column would lie over the floating composer's input or a control a view marks with a
// ToastClearArea (a wizard's buttons), it stands above it instead: a toast never covers the buttons
// the user needs while it shows. Beside a tall place marked so (an open drawer's list) it stands
// left of it where the window leaves the column room there.
Item {
    id: host
    parent: T.Overlay.overlay
    anchors.fill: parent
    z: 1000000
    // Only the cards take the pointer. The host itself, over the whole window, would be the
    // topmost item under every wheel turn, and a modal popup's overlay hands a wheel only to the
    // topmost item when it lies in the popup: lists and wheels in dialogs would never turn.
    containmentMask: QtObject { function contains(point: point): bool { return false } }
    readonly property bool wide: width >= 600
    readonly property real edgeRight: wide ? width - 16 : width - 12
    readonly property real columnRight: ToastClearance.columnRight(ToastClearance.besideAreas, edgeRight, wide ? 380 : 280, 12)
    readonly property real columnLeft: wide ? columnRight - 380 : 12

    Component.onCompleted: ToastQueue.attachHost()
    Component.onDestruction: ToastQueue.detachHost()

    Column {
        id: column
        objectName: "toastColumn"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ToastClearance.bottomMargin(ToastClearance.areas, host.height, host.columnLeft, host.columnRight,
                                                          column.height)
        anchors.right: parent.right
        anchors.rightMargin: host.width - host.columnRight
        anchors.left: host.wide ? undefined : parent.left
        anchors.leftMargin: 12
        width: host.wide ? 380 : undefined
        spacing: 8

        Repeater {
            // Shown from the window's first frame of its pages on: a toast asked for before it
            // waits, and that frame carries no card.
            model: ShellChromeState.firstFrameShown ? ToastQueue : null
            delegate: ToastCard {
                required property int toastId
                required property string title
                required property string message
                required property string variant
                required property color variantColor
                required property var actionLabels
                required property string iconAsset
                required property bool leaving
                itemId: toastId
                titleText: title
                messageText: message
                variantName: variant
                accentColor: variantColor
                actions: actionLabels
                icon: iconAsset
                isLeaving: leaving
                wide: host.wide
                x: host.wide ? column.width - width : 0
                columnWidth: column.width
            }
        }
    }
}
