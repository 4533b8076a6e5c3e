import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// A post's pictures over the page on black at 87 %, one per page, fitted and zoomable, starting at
// the tapped one; "<n> / <count>" on a dark pill near the bottom when there are several. A tap
// anywhere, the close button or Escape closes it.
AppPopup {
    id: dialog
    property var images: []
    property int startIndex: 0
    readonly property int count: images ? images.length : 0
    readonly property int current: pager.currentIndex

    function show(list, index) {
        images = list
        startIndex = index
        open()
    }

    parent: T.Overlay.overlay
    x: 0; y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.87) }
    background: Item {}
    onAboutToShow: pager.positionViewAtIndex(Math.max(0, Math.min(startIndex, count - 1)), ListView.Beginning)
    onOpened: {
        pager.currentIndex = Math.max(0, Math.min(startIndex, count - 1))
        pager.positionViewAtIndex(pager.currentIndex, ListView.Beginning)
        // Opened from the keys, the close button shows its ring: Return or Space will press it.
        dialog.keysTo(closeButton)
    }

    contentItem: Item {
        Keys.onLeftPressed: pager.decrementCurrentIndex()
        Keys.onRightPressed: pager.incrementCurrentIndex()
        TapHandler { onTapped: dialog.close() }
        ListView {
            id: pager
            objectName: "imageDialogPager"
            anchors.fill: parent
            anchors.margins: 32
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 180
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: dialog.visible ? dialog.images : []
            delegate: Item {
                id: page
                required property string modelData
                required property int index
                width: pager.width
                height: pager.height
                Image {
                    id: picture
                    anchors.fill: parent
                    source: MediaAssets.imageSource(page.modelData)
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    PinchHandler { minimumScale: 1; maximumScale: 4 }
                    WheelHandler {
                        onWheel: event => picture.scale = Math.max(1, Math.min(4, picture.scale * (event.angleDelta.y > 0 ? 1.15 : 1 / 1.15)))
                    }
                }
                SvgIcon {
                    anchors.centerIn: parent
                    visible: picture.status === Image.Error || picture.status === Image.Null
                    width: 48; height: 48
                    source: "assets/icons/ui_image.svg"
                    color: Qt.rgba(1, 1, 1, 0.38)
                }
            }
        }
        Rectangle {
            objectName: "imageDialogCounter"
            visible: dialog.count > 1
            anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: 24 }
            width: counterText.implicitWidth + 24
            height: 28
            radius: 14
            color: Qt.rgba(0, 0, 0, 0.6)
            AppText {
                id: counterText
                objectName: "imageDialogCounterText"
                anchors.centerIn: parent
                text: (pager.currentIndex + 1) + " / " + dialog.count
                color: "white"
                textStyle: "labelMedium"
            }
        }
        AbstractButton {
            id: closeButton
            objectName: "imageDialogClose"
            anchors { top: parent.top; right: parent.right; margins: 12 }
            width: 36; height: 36
            focusPolicy: Qt.StrongFocus
            Accessible.name: "Close"
            onClicked: dialog.close()
            background: Rectangle {
                radius: 18
                color: Qt.rgba(1, 1, 1, closeButton.hovered ? 0.2 : 0.12)
                FocusRing { control: closeButton; ringRadius: 18 }
            }
            contentItem: SvgIcon { source: "assets/icons/ui_close.svg"; color: "white"; width: 16; height: 16 }
        }
    }
}
