import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Activity

// "Recent Posts": the posts of one account or watched page as post cards, with the user's loading
// placeholders, its error with Retry, or "No posts yet". With an account, a tap on a card expands
// it and shows its comments (or that they could not be read, with Try again), which can be
// hidden, deleted and answered; a card's pictures open the image dialog, its video the side panel
// (at an expanded width) or the video dialog.
Column {
    id: list
    // The posts, the expanded one and its comments (the list's user hands it the posts).
    property SocialPostListViewModel viewModel: null
    property bool isLoading: false
    property string error: ""
    // Off in tests that only check which dialog opens.
    property bool makePlayer: true
    // The width the layout breakpoint is read from: the window's.
    property real windowWidth: Window.width
    signal retry()

    readonly property color accent: "#D97548"
    readonly property int postCount: viewModel ? viewModel.posts.count : 0
    readonly property string shown: isLoading ? "loading" : error !== "" ? "error" : postCount === 0 ? "empty" : "posts"
    spacing: 12

    // The user's loading: three placeholder cards.
    Repeater {
        model: list.shown === "loading" ? 3 : 0
        delegate: CleanContainer {
            objectName: "postPlaceholder"
            width: list.width
            padding: 16
            Rectangle { width: parent.width; height: 14; radius: 4; color: AppTheme.bgSecondary }
            Item { width: 1; height: 10 }
            Rectangle { width: parent.width * 0.6; height: 14; radius: 4; color: AppTheme.bgSecondary }
        }
    }

    CleanContainer {
        objectName: "postsError"
        visible: list.shown === "error"
        width: list.width
        padding: 16
        Row {
            spacing: 10
            width: parent.width
            SvgIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 20; height: 20
                source: "assets/icons/ui_warning.svg"
                color: AppTheme.warningClr
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 30 - retryButton.width - 10
                text: list.error
                color: AppTheme.txtSecondary
                wrapMode: Text.Wrap
            }
            TextActionButton {
                id: retryButton
                objectName: "postsRetry"
                anchors.verticalCenter: parent.verticalCenter
                text: "Retry"
                textColor: list.accent
                onClicked: list.retry()
            }
        }
    }

    Column {
        objectName: "postsEmpty"
        visible: list.shown === "empty"
        width: list.width
        topPadding: 24
        spacing: 8
        SvgIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40; height: 40
            source: "assets/icons/ui_gallery.svg"
            color: AppTheme.txtTertiary
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "No posts yet"
            color: AppTheme.txtSecondary
        }
    }

    AppText {
        visible: list.shown === "posts"
        text: "Recent Posts"
        weight: Font.Bold
        color: AppTheme.txtSecondary
    }
    Repeater {
        objectName: "postCards"
        model: list.shown === "posts" ? list.viewModel.posts : null
        delegate: PostCard {
            required property var modelData
            required property int index
            objectName: "postCard_" + index
            width: list.width
            post: modelData
            expanded: list.viewModel.expandedId === modelData.id
            tappable: list.viewModel.hasAuth
            showInsights: list.viewModel.hasAuth || modelData.hasMetrics || list.viewModel.insightsFromFigures
            commentsSection: commentsComponent
            onClicked: list.viewModel.togglePost(modelData.id)
            onInsightsTapped: list.viewModel.showInsights(modelData.id)
            onImageTapped: i => imageDialog.show(modelData.images, i)
            onVideoTapped: {
                if (list.viewModel.openVideo(modelData.videoUrl, list.windowWidth) === "dialog")
                    videoDialog.show(modelData.videoUrl)
            }
        }
    }

    Component {
        id: commentsComponent
        Column {
            objectName: "commentsSection"
            topPadding: 8
            spacing: 4
            SpinnerIndicator {
                objectName: "commentsLoading"
                visible: list.viewModel.loading
                anchors.horizontalCenter: parent.horizontalCenter
                width: 28; height: 28
                color: list.accent
            }
            // The comments could not be read: that, with Try again, not "No comments".
            FriendlyErrorView {
                objectName: "commentsFailed"
                visible: !list.viewModel.loading && list.viewModel.errorMessage !== ""
                width: parent.width
                height: visible ? implicitHeight : 0
                sideInset: 0
                title: list.viewModel.refused ? list.viewModel.refusalTitle : "I couldn't load the comments"
                message: list.viewModel.errorMessage
                cta: list.viewModel.refused ? "none" : "retry"
                onRetry: list.viewModel.reloadComments()
            }
            AppText {
                objectName: "commentsEmpty"
                visible: !list.viewModel.loading && list.viewModel.errorMessage === "" && list.viewModel.comments.count === 0
                text: "No comments"
                color: AppTheme.txtTertiary
            }
            Repeater {
                model: list.viewModel.loading ? null : list.viewModel.comments
                delegate: Item {
                    id: row
                    required property var modelData
                    required property bool rowBusy
                    required property int index
                    width: parent ? parent.width : 0
                    height: tile.implicitHeight
                    // This comment's reply box as the list keeps it.
                    readonly property var draft: list.viewModel.replyDrafts[modelData.id] || ({})
                    CommentTile {
                        id: tile
                        objectName: "commentTile_" + row.index
                        x: row.modelData.depth > 0 ? 32 : 0
                        width: row.width - x
                        comment: row.modelData
                        busy: row.rowBusy
                        replyText: row.draft.text || ""
                        replying: !!row.draft.open
                        onDraftEdited: (text, open) => list.viewModel.keepReplyDraft(row.modelData.id, text, open)
                        onReplyRequested: text => list.viewModel.reply(row.modelData.id, text)
                        onToggleHideRequested: list.viewModel.setHidden(row.modelData.id, !row.modelData.isHidden)
                        onDeleteRequested: list.viewModel.deleteComment(row.modelData.id)
                    }
                    Connections {
                        target: list.viewModel
                        function onReplyFinished(commentId, sent) {
                            if (commentId === row.modelData.id)
                                tile.replyFinished(sent)
                        }
                    }
                }
            }
        }
    }

    ImageCarouselDialog { id: imageDialog; objectName: "postImageDialog" }
    VideoPlayerDialog { id: videoDialog; objectName: "postVideoDialog"; makePlayer: list.makePlayer }
}
