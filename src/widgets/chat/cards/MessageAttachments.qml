import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The files a user sent with a message, above its text: one picture large (at most 200 px), one
// document as a labelled tile, several files as 80 px square thumbnails, aligned to the end. A tap
// opens the file: in a wide window a document the panel reads opens there, else in the system.
Item {
    id: root
    property var attachments: []
    property string conversationId: ""
    readonly property bool expanded: root.Window.width >= 840
    readonly property bool single: attachments.length === 1
    readonly property var firstLook: single ? CardTools.attachmentLook(attachments[0]) : ({})

    implicitHeight: single ? (firstLook.isImage ? singleImage.height : documentTile.height) : flow.implicitHeight

    function openAt(index) { CardTools.openAttachment(AppScope.artifactPanel, attachments[index], expanded, conversationId) }

    // One picture.
    AbstractButton {
        id: singleImage
        objectName: "singleImageAttachment"
        visible: root.single && root.firstLook.isImage === true
        anchors.right: parent.right
        width: visible ? Math.max(48, Math.min(200, picture.status === Image.Ready ? picture.implicitWidth : 200)) : 0
        height: visible ? Math.max(48, Math.min(200, picture.status === Image.Ready ? width * picture.implicitHeight / Math.max(1, picture.implicitWidth) : 120)) : 0
        focusPolicy: Qt.StrongFocus
        Accessible.name: visible ? root.attachments[0].fileName || "" : ""
        onClicked: root.openAt(0)
        background: Rectangle {
            radius: 12
            color: AppTheme.warmSurfaceClr
            FocusRing { control: singleImage; ringRadius: 12 }
        }
        contentItem: Item {
            clip: true
            Image {
                id: picture
                anchors.fill: parent
                visible: status === Image.Ready
                source: singleImage.visible ? ChatTools.imageSource(root.attachments[0].url || "") : ""
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                sourceSize.width: 400
            }
            AttachmentIcon {
                anchors.centerIn: parent
                visible: picture.status !== Image.Ready && picture.status !== Image.Loading
                look: root.firstLook
            }
            SpinnerIndicator { anchors.centerIn: parent; width: 24; height: 24; visible: picture.status === Image.Loading }
        }
    }

    // One document.
    AbstractButton {
        id: documentTile
        objectName: "documentAttachment"
        visible: root.single && root.firstLook.isImage !== true
        anchors.right: parent.right
        width: visible ? Math.min(root.width, 280) : 0
        height: visible ? 56 : 0
        focusPolicy: Qt.StrongFocus
        Accessible.name: visible ? root.attachments[0].fileName || "" : ""
        onClicked: root.openAt(0)
        background: Rectangle {
            radius: 12
            color: AppTheme.warmSurfaceClr
            border.width: AppTheme.hairline
            border.color: AppTheme.bdrLight
            FocusRing { control: documentTile; ringRadius: 12 }
        }
        contentItem: Row {
            leftPadding: 12
            spacing: 8
            SvgIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 24; height: 24
                source: root.firstLook.icon || ""
                color: (root.firstLook.color || "").length > 0 ? root.firstLook.color : AppTheme.warmTextMutedClr
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: documentTile.width - 56
                AppText {
                    width: parent.width
                    text: documentTile.visible ? root.attachments[0].fileName || "" : ""
                    size: 13
                    weight: Font.Medium
                    color: AppTheme.txtPrimary
                }
                AppText {
                    width: parent.width
                    text: root.firstLook.size || ""
                    size: 11
                    color: AppTheme.txtSecondary
                }
            }
        }
    }

    // Several files.
    Flow {
        id: flow
        visible: !root.single
        width: root.width
        spacing: 8
        layoutDirection: Qt.RightToLeft
        Repeater {
            model: root.single ? [] : root.attachments
            delegate: AbstractButton {
                id: thumb
                required property var modelData
                required property int index
                readonly property var look: CardTools.attachmentLook(modelData)
                objectName: "attachmentThumbnail"
                width: 80; height: 80
                focusPolicy: Qt.StrongFocus
                Accessible.name: modelData.fileName || ""
                onClicked: root.openAt(index)
                background: Rectangle {
                    radius: 12
                    color: AppTheme.warmSurfaceClr
                    border.width: AppTheme.hairline
                    border.color: AppTheme.bdrLight
                    FocusRing { control: thumb; ringRadius: 12 }
                }
                contentItem: Item {
                    clip: true
                    Image {
                        id: thumbPicture
                        anchors.fill: parent
                        anchors.margins: 1
                        visible: thumb.look.isImage === true && status === Image.Ready
                        source: thumb.look.isImage === true ? ChatTools.imageSource(thumb.modelData.url || "") : ""
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                        sourceSize.width: 160
                    }
                    AttachmentIcon {
                        anchors.centerIn: parent
                        visible: !thumbPicture.visible
                        look: thumb.look
                    }
                }
            }
        }
    }
}
