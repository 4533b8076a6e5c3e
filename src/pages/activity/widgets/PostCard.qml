import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One post of a social account or a watched page: its text (three lines until expanded), its
// pictures (one 200 px high, or a 220 px row of up to four with "+N" over the fourth) or its
// video's still, the like, comment and share counts, the insights glyph, how long ago it was
// posted, and when expanded the comments section under a divider. The card only shows and tells:
// its owner decides what a tap, a picture or a video does.
FocusScope {
    id: card
    // A row of the post list (SocialPosts::cardRow).
    property var post: ({})
    property bool expanded: false
    // A tap on the card expands it; without, the card is inert.
    property bool tappable: false
    property bool showInsights: false
    // Shown under the content while expanded.
    property Component commentsSection: null

    signal clicked()
    signal insightsTapped()
    signal imageTapped(int index)
    signal videoTapped()

    readonly property var images: post.images || []
    readonly property color accent: "#D97548"

    activeFocusOnTab: tappable
    implicitHeight: box.implicitHeight
    height: implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: post.hasText ? post.caption : "(no text)"
    // Only keys aimed at the card itself: one a field or button inside it let through is not a tap.
    Keys.onReturnPressed: (event) => { event.accepted = tappable && card.Window.activeFocusItem === card; if (event.accepted) card.clicked() }
    Keys.onSpacePressed: (event) => { event.accepted = tappable && card.Window.activeFocusItem === card; if (event.accepted) card.clicked() }

    // Under the content: a tap anywhere the content does not take itself.
    MouseArea {
        id: cardArea
        anchors.fill: parent
        enabled: card.tappable
        hoverEnabled: card.tappable
        cursorShape: card.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: card.clicked()
    }
    CleanContainer {
        id: box
        padding: 16
        width: card.width
        backgroundColor: card.tappable && cardArea.containsMouse ? Qt.darker(AppTheme.bgCard, AppTheme.isDark ? 0.9 : 1.02) : AppTheme.bgCard

        AppText {
            objectName: "postCaption"
            width: parent.width
            text: card.post.hasText ? card.post.caption : "(no text)"
            color: card.post.hasText ? AppTheme.txtPrimary : AppTheme.txtTertiary
            italic: !card.post.hasText
            wrapMode: Text.Wrap
            maximumLineCount: card.expanded ? 100000 : 3
            elide: Text.ElideRight
        }
        Item { width: 1; height: card.post.media !== "none" ? 12 : 0 }

        // The video's still: a tap plays it (nothing without an address).
        AbstractButton {
            id: still
            objectName: "postVideo"
            visible: card.post.media === "video"
            width: parent.width
            height: visible ? 200 : 0
            focusPolicy: Qt.StrongFocus
            Accessible.name: "Play video"
            onClicked: if (card.post.videoUrl) card.videoTapped()
            background: Rectangle {
                radius: 8
                color: "#2A2A2A"
                clip: true
                Image {
                    id: stillImage
                    anchors.fill: parent
                    source: still.visible && card.images.length > 0 ? MediaAssets.imageSource(card.images[0]) : ""
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    visible: status === Image.Ready
                }
                Rectangle { anchors.fill: parent; radius: 8; color: Qt.rgba(0, 0, 0, 0.35) }
                SvgIcon {
                    anchors.centerIn: parent
                    width: 44; height: 44
                    source: "assets/icons/ui_play.svg"
                    color: "white"
                }
                FocusRing { control: still; ringRadius: 8 }
            }
        }

        // One picture across the card, or the row of up to four.
        Loader {
            objectName: "postImages"
            active: card.post.media === "grid"
            visible: active
            width: parent.width
            height: active ? (card.images.length === 1 ? 200 : 220) : 0
            sourceComponent: card.images.length === 1 ? singleImage : imageRow
        }

        Item { width: 1; height: 12 }
        Item {
            width: parent.width
            height: countsRow.height
            Row {
                id: countsRow
                spacing: 16
                Metric { objectName: "postLikes"; icon: "assets/icons/ui_heart.svg"; text: card.post.likeText || "0"; label: "Likes" }
                Metric { objectName: "postComments"; icon: "assets/icons/ui_bubbles.svg"; text: card.post.commentText || "0"; label: "Comments" }
                Metric {
                    objectName: "postShares"
                    visible: (card.post.shareCount || 0) > 0
                    icon: "assets/icons/ui_external.svg"
                    text: card.post.shareText || ""
                    label: "Shares"
                }
                AbstractButton {
                    id: insights
                    objectName: "postInsights"
                    visible: card.showInsights
                    width: 24; height: 24
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: "Insights"
                    onClicked: card.insightsTapped()
                    background: Rectangle {
                        radius: 4
                        color: insights.hovered ? AppTheme.withAlpha(card.accent, 0.12) : "transparent"
                        FocusRing { control: insights; ringRadius: 4 }
                    }
                    contentItem: SvgIcon { source: "assets/icons/ui_chart.svg"; color: card.accent; width: 16; height: 16 }
                }
            }
            AppText {
                objectName: "postTime"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: card.post.timeText || ""
                color: AppTheme.txtTertiary
                textStyle: "labelSmall"
            }
        }
        AppText {
            objectName: "postHint"
            visible: !card.expanded && card.tappable && (card.post.commentCount || 0) > 0
            topPadding: 8
            text: "Tap to view comments"
            color: card.accent
            textStyle: "labelMedium"
        }
        Item { width: 1; height: divider.visible ? 12 : 0 }
        Rectangle {
            id: divider
            visible: card.expanded && card.commentsSection !== null
            width: parent.width
            height: visible ? 1 : 0
            color: AppTheme.bdrLight
        }
        Loader {
            objectName: "postCommentsSection"
            active: card.expanded && card.commentsSection !== null
            visible: active
            width: parent.width
            sourceComponent: card.commentsSection
        }
    }

    // Around the card only when the card itself has the focus, not a field or button inside it.
    FocusRing { control: card; ringRadius: 16; visible: card.Window.activeFocusItem === card }

    component Metric: Row {
        property string icon: ""
        property alias text: value.text
        property string label: ""
        spacing: 4
        Accessible.role: Accessible.StaticText
        Accessible.name: label + " " + value.text
        SvgIcon {
            visible: parent.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            width: 14; height: 14
            source: parent.icon
            color: AppTheme.txtSecondary
        }
        AppText {
            id: value
            anchors.verticalCenter: parent.verticalCenter
            color: AppTheme.txtSecondary
            textStyle: "labelMedium"
        }
    }

    component PostImage: AbstractButton {
        id: tile
        property string url: ""
        property int imageIndex: 0
        property int more: 0
        objectName: "postImage_" + imageIndex
        focusPolicy: Qt.StrongFocus
        Accessible.name: "Picture " + (imageIndex + 1)
        onClicked: card.imageTapped(imageIndex)
        background: Rectangle {
            color: "#2A2A2A"
            clip: true
            Image {
                id: img
                anchors.fill: parent
                source: tile.url ? MediaAssets.imageSource(tile.url) : ""
                sourceSize.width: Math.ceil(tile.width * 2)
                sourceSize.height: Math.ceil(tile.height * 2)
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                visible: status === Image.Ready
            }
            SvgIcon {
                anchors.centerIn: parent
                visible: img.status !== Image.Ready
                width: 24; height: 24
                source: "assets/icons/ui_image.svg"
                color: Qt.rgba(1, 1, 1, 0.3)
            }
            Rectangle {
                objectName: "postImageMore"
                anchors.fill: parent
                visible: tile.more > 0
                color: Qt.rgba(0, 0, 0, 0.45)
                AppText {
                    anchors.centerIn: parent
                    text: "+" + tile.more
                    color: "white"
                    size: 20
                    weight: Font.Bold
                }
            }
            FocusRing { control: tile; ringRadius: 0 }
        }
    }

    Component {
        id: singleImage
        PostImage { url: card.images[0]; imageIndex: 0 }
    }
    Component {
        id: imageRow
        Row {
            id: imageRowBox
            spacing: 2
            PostImage {
                width: (imageRowBox.width - 2) / 2
                height: imageRowBox.height
                url: card.images[0]
                imageIndex: 0
            }
            Column {
                id: sideColumn
                readonly property int tiles: Math.min(3, card.images.length - 1)
                width: (imageRowBox.width - 2) / 2
                height: imageRowBox.height
                spacing: 2
                Repeater {
                    model: sideColumn.tiles
                    delegate: PostImage {
                        required property int index
                        width: sideColumn.width
                        height: (sideColumn.height - 2 * (sideColumn.tiles - 1)) / sideColumn.tiles
                        url: card.images[index + 1]
                        imageIndex: index + 1
                        more: index + 1 === 3 ? card.post.more || 0 : 0
                    }
                }
            }
        }
    }
}
