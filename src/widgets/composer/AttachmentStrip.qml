import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The tiles of the next message's attachments, in the order they were added, each with a remove
// button. The desktop bar shows the extension or an alert in the tile; the home-style bar shows a
// typed badge, darkens a tile while it uploads and labels a failed one.
ListView {
    id: strip
    property var attachments: []
    property bool homeStyle: false
    property int tileSize: 64
    signal removeRequested(string id)

    orientation: ListView.Horizontal
    spacing: 8
    height: tileSize + 8
    clip: true
    model: attachments
    boundsBehavior: Flickable.StopAtBounds

    readonly property var badgeColors: ({ IMAGE: "#2196F3", VIDEO: "#9C27B0", DOCUMENT: "#9E9E9E", AUDIO: "#FF9800" })
    readonly property var badgeIcons: ({ IMAGE: "assets/icons/ui_image.svg", VIDEO: "assets/icons/ui_video.svg",
                                          DOCUMENT: "assets/icons/ui_document.svg", AUDIO: "assets/icons/ui_audio.svg" })

    delegate: Item {
        id: tile
        required property var modelData
        readonly property bool failed: modelData.status === "error"
        readonly property bool uploading: modelData.status === "uploading" || modelData.status === "pending"
        width: strip.tileSize + 8
        height: strip.tileSize + 8
        objectName: "attachmentTile"

        Rectangle {
            id: face
            y: 8
            width: strip.tileSize
            height: strip.tileSize
            radius: 10
            color: AppTheme.bgSecondary
            border.width: strip.homeStyle && tile.failed ? 2 : 1
            border.color: strip.homeStyle && tile.failed ? AppTheme.error : AppTheme.bdrLight
            clip: true

            Image {
                id: picture
                anchors.fill: parent
                anchors.margins: 1
                visible: tile.modelData.isImage && tile.modelData.localUrl !== "" && status === Image.Ready
                source: tile.modelData.isImage ? tile.modelData.localUrl : ""
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                sourceSize.width: strip.tileSize * 2
            }

            // Desktop: alert on failure, else the extension of a non-image, else the progress ring.
            Item {
                anchors.fill: parent
                visible: !strip.homeStyle
                SvgIcon {
                    anchors.centerIn: parent
                    width: 24; height: 24
                    visible: tile.failed
                    source: "assets/icons/ui_alert.svg"
                    color: AppTheme.error
                }
                AppText {
                    anchors.centerIn: parent
                    width: parent.width - 8
                    horizontalAlignment: Text.AlignHCenter
                    visible: !tile.failed && !tile.modelData.isImage
                    text: tile.modelData.badge
                    textStyle: "labelSmall"
                    weight: Font.DemiBold
                    color: AppTheme.txtSecondary
                }
                ArcSpinner {
                    anchors.centerIn: parent
                    width: 28; height: 28
                    visible: !tile.failed && tile.modelData.isImage && tile.uploading
                    color: AppTheme.accent
                    trackColor: AppTheme.withAlpha(AppTheme.bdrMedium, 0.5)
                    strokeWidth: 3
                    turn: 0
                    v: 0
                    sweepDegrees: 3.6 * tile.modelData.progress
                }
            }

            // Home style: a typed badge when there is no picture, darkened while uploading.
            Column {
                anchors.centerIn: parent
                spacing: 2
                visible: strip.homeStyle && !picture.visible
                SvgIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 24; height: 24
                    source: strip.badgeIcons[tile.modelData.fileType] || strip.badgeIcons.DOCUMENT
                    color: strip.badgeColors[tile.modelData.fileType] || strip.badgeColors.DOCUMENT
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: strip.tileSize - 8
                    horizontalAlignment: Text.AlignHCenter
                    text: tile.modelData.extension.toUpperCase()
                    textStyle: "labelSmall"
                    color: AppTheme.txtSecondary
                }
            }
            Rectangle {
                anchors.fill: parent
                visible: strip.homeStyle && tile.uploading
                color: Qt.rgba(0, 0, 0, 0.45)
                ArcSpinner {
                    anchors.centerIn: parent
                    width: 28; height: 28
                    color: "white"
                    strokeWidth: 3
                    turn: tile.modelData.progress < 1 ? 1 : 0
                    sweepDegrees: tile.modelData.progress < 1 ? 90 : 3.6 * tile.modelData.progress
                    NumberAnimation on v { from: 0; to: 1; duration: 1000; loops: Animation.Infinite; running: tile.modelData.progress < 1 }
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 18
                visible: strip.homeStyle && tile.failed
                color: AppTheme.error
                AppText { anchors.centerIn: parent; text: "Failed"; textStyle: "labelSmall"; color: "white" }
            }
        }

        // The remove button on the tile's top right corner.
        AbstractButton {
            id: remove
            objectName: "removeAttachment"
            x: strip.tileSize - 12
            y: 0
            width: 20
            height: 20
            activeFocusOnTab: true
            Accessible.name: "Remove " + tile.modelData.fileName
            onClicked: strip.removeRequested(tile.modelData.id)
            background: Rectangle {
                radius: 10
                color: AppTheme.txtPrimary
                FocusRing { control: remove; ringRadius: 10 }
            }
            contentItem: Item {
                SvgIcon { anchors.centerIn: parent; width: 12; height: 12; source: "assets/icons/ui_close.svg"; color: AppTheme.bg }
            }
        }
    }
}
