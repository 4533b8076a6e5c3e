import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The live picture of one camera in a 16:9 tile: the feed's snapshot address (a JPEG or MJPEG
// snapshot) is shown and fetched again every `refreshMs`; a spinner covers the first load and
// "Feed unreachable" a failure. Only http and https addresses are opened. The caption bar holds
// the title and reload, expand or collapse, open-in-browser and copy controls. Coming back to
// the foreground reloads the feed.
Item {
    id: tile
    property string url
    property string title
    property color accentColor: AppTheme.accent
    property bool expandedView: false
    property int refreshMs: 2000
    property bool isLoading: true
    property bool hasError: false
    property int reloadCount: 0
    property int frame: 0
    signal toggleExpand()

    implicitWidth: 480
    implicitHeight: width * 9 / 16

    function reload() {
        isLoading = true
        hasError = false
        reloadCount += 1
        frame = 0
    }
    function copyUrl() {
        UiLogic.copyText(tile.url)
        ToastQueue.showToast("Camera embed URL copied", "", "success")
    }

    Connections {
        target: Qt.application
        function onStateChanged() { if (Application.state === Qt.ApplicationActive) tile.reload() }
    }
    Timer {
        interval: tile.refreshMs
        repeat: true
        running: tile.visible && !tile.hasError && UiLogic.isWebUrl(tile.url)
        onTriggered: tile.frame += 1
    }

    Rectangle {
        id: clipBox
        anchors.fill: parent
        radius: 6
        clip: true
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: AppTheme.withAlpha(tile.accentColor, 0.18) }
            GradientStop { position: 1; color: AppTheme.withAlpha(tile.accentColor, 0.06) }
        }
        // Two images swap so that each new frame replaces the last one only when it has loaded.
        Image {
            id: feed
            objectName: "feed"
            anchors.fill: parent
            visible: !tile.hasError && status === Image.Ready
            fillMode: Image.PreserveAspectCrop
            cache: false
            asynchronous: true
            source: tile.hasError || !UiLogic.isWebUrl(tile.url) ? "" : UiLogic.reloadUrl(tile.url, tile.reloadCount * 100000 + tile.frame)
            onStatusChanged: {
                if (status === Image.Ready) tile.isLoading = false
                else if (status === Image.Error) { tile.hasError = true; tile.isLoading = false }
            }
        }
        SpinnerIndicator {
            objectName: "spinner"
            visible: tile.isLoading && !tile.hasError
            anchors.centerIn: parent
            width: 28; height: 28
            strokeWidth: 2.4
            color: AppTheme.withAlpha(tile.accentColor, 0.8)
        }
        Column {
            objectName: "errorState"
            visible: tile.hasError || !UiLogic.isWebUrl(tile.url)
            anchors.centerIn: parent
            spacing: 0
            SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 40; source: "assets/icons/ui_videocam_off.svg"; color: AppTheme.withAlpha(tile.accentColor, 0.7) }
            Item { width: 1; height: 6 }
            AppText { objectName: "errorText"; anchors.horizontalCenter: parent.horizontalCenter; text: "Feed unreachable"; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
            Item { width: 1; height: 8 }
            TextActionButton {
                objectName: "reloadButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Reload"
                textColor: AppTheme.accent
                contentItem: Row {
                    spacing: 6
                    SvgIcon { width: 16; height: 16; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/ui_refresh.svg"; color: AppTheme.accent }
                    AppText { text: "Reload"; textStyle: "labelMedium"; weight: 600; color: AppTheme.accent; anchors.verticalCenter: parent.verticalCenter }
                }
                onClicked: tile.reload()
            }
        }
        Rectangle {
            id: caption
            objectName: "captionBar"
            anchors.bottom: parent.bottom
            width: parent.width
            height: Math.max(28, captionText.implicitHeight) + 16
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0) }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.55) }
            }
            AppText {
                id: captionText
                objectName: "captionText"
                x: 12
                width: controls.x - 8 - x
                anchors.verticalCenter: parent.verticalCenter
                text: tile.title
                size: 13
                weight: 600
                color: "white"
            }
            Row {
                id: controls
                x: parent.width - 12 - width
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                component ControlButton: AbstractButton {
                    id: control
                    property string tip
                    property string glyph
                    width: 28; height: 28
                    hoverEnabled: true
                    activeFocusOnTab: true
                    Accessible.name: tip
                    ToolTip.visible: hovered
                    ToolTip.text: tip
                    ToolTip.delay: 400
                    background: Rectangle { radius: 14; color: control.pressed ? Qt.rgba(1, 1, 1, 0.25) : control.hovered ? Qt.rgba(1, 1, 1, 0.12) : "transparent"; FocusRing { control: control; ringRadius: 14 } }
                    contentItem: Item { SvgIcon { anchors.centerIn: parent; width: 16; height: 16; source: "assets/icons/ui_" + control.glyph + ".svg"; color: "white" } }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
                ControlButton { objectName: "reloadFeed"; tip: "Reload feed"; glyph: "refresh"; onClicked: tile.reload() }
                ControlButton { objectName: "expandToggle"; tip: tile.expandedView ? "Collapse" : "Expand"; glyph: tile.expandedView ? "collapse" : "expand"; onClicked: tile.toggleExpand() }
                ControlButton { objectName: "openBrowser"; tip: "Open in browser"; glyph: "external"; onClicked: UiLogic.openExternal(tile.url) }
                ControlButton { objectName: "copyUrl"; tip: "Copy embed URL"; glyph: "copy"; onClicked: tile.copyUrl() }
            }
        }
    }
}
