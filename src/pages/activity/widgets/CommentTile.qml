import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One comment: the author's initial in a round badge, the name and how long ago, the text (greyed
// and italic when hidden on the platform), then the likes and the actions: Reply (opens a reply
// box; Cancel closes it and keeps what was typed), Hide or Unhide, Delete. A reply box sends the
// trimmed text. What was typed and whether the box is open are the owner's (replyText, replying;
// each change handed back through draftEdited), so a tile made again shows them as they were; the
// owner empties and closes the box when the reply went and keeps the typed reply when it failed.
Item {
    id: tile
    // A comment row of the post list (SocialPosts::commentRows).
    property var comment: ({})
    property bool busy: false
    readonly property bool canReply: !!comment.canReply
    // The stand-in for a reply just sent has no platform id yet: nothing to moderate.
    readonly property bool canModerate: comment.canModerate !== false
    // Whether the reply box is open, and the typed reply (kept while the box is closed, for the
    // next Reply): the owner's, set from draftEdited.
    property bool replying: false
    property string replyText: ""
    property bool sending: false
    // Reply opened the box on this tile: its field takes the keys (a box shown again on a tile made
    // anew leaves the focus where it is).
    property bool focusOnOpen: false
    readonly property color accent: "#D97548"

    signal replyRequested(string text)
    signal draftEdited(string text, bool open)
    signal toggleHideRequested()
    signal deleteRequested()

    // The owner's answer to replyRequested (a sent reply's box the owner empties and closes).
    function replyFinished(sent) {
        sending = false
    }
    function sendReply() {
        const text = replyText.trim()
        if (text.length === 0 || !canReply || sending)
            return
        sending = true
        replyRequested(text)
    }

    implicitHeight: Math.max(badge.height, column.implicitHeight) + 12
    implicitWidth: 320

    Rectangle {
        id: badge
        x: 0; y: 6
        width: 32; height: 32; radius: 16
        color: AppTheme.bgSecondary
        AppText {
            anchors.centerIn: parent
            text: tile.comment.initial || "?"
            color: AppTheme.txtSecondary
            weight: Font.DemiBold
        }
    }
    Column {
        id: column
        x: badge.width + 10
        y: 6
        width: tile.width - x
        spacing: 4
        Item {
            width: parent.width
            height: Math.max(author.implicitHeight, time.implicitHeight)
            AppText {
                id: author
                objectName: "commentAuthor"
                visible: !!tile.comment.author
                width: parent.width - time.width - 8
                text: tile.comment.author || ""
                weight: Font.DemiBold
                color: AppTheme.txtPrimary
                elide: Text.ElideRight
            }
            AppText {
                id: time
                objectName: "commentTime"
                anchors.right: parent.right
                text: tile.comment.timeText || ""
                color: AppTheme.txtTertiary
                textStyle: "labelSmall"
            }
        }
        AppText {
            objectName: "commentText"
            width: parent.width
            text: tile.comment.text || ""
            wrapMode: Text.Wrap
            italic: !!tile.comment.isHidden
            color: tile.comment.isHidden ? AppTheme.txtTertiary : AppTheme.txtPrimary
        }
        Row {
            spacing: 4
            Row {
                visible: (tile.comment.likeCount || 0) > 0
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                rightPadding: 8
                SvgIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12; height: 12
                    source: "assets/icons/ui_heart.svg"
                    color: AppTheme.txtTertiary
                }
                AppText {
                    objectName: "commentLikes"
                    anchors.verticalCenter: parent.verticalCenter
                    text: String(tile.comment.likeCount || 0)
                    color: AppTheme.txtTertiary
                    textStyle: "labelSmall"
                    Accessible.name: text + " likes"
                }
            }
            TextActionButton {
                objectName: "commentReply"
                visible: tile.canReply
                leftPadding: 4; rightPadding: 4; topPadding: 2; bottomPadding: 2
                text: tile.replying ? "Cancel" : "Reply"
                textColor: tile.accent
                textStyle: "labelSmall"
                onClicked: {
                    tile.focusOnOpen = !tile.replying
                    tile.draftEdited(tile.replyText, !tile.replying)
                }
            }
            TextActionButton {
                objectName: "commentHide"
                visible: tile.canModerate
                enabled: !tile.busy
                leftPadding: 4; rightPadding: 4; topPadding: 2; bottomPadding: 2
                text: tile.comment.isHidden ? "Unhide" : "Hide"
                textColor: AppTheme.txtTertiary
                textStyle: "labelSmall"
                onClicked: tile.toggleHideRequested()
            }
            TextActionButton {
                objectName: "commentDelete"
                visible: tile.canModerate
                enabled: !tile.busy
                leftPadding: 4; rightPadding: 4; topPadding: 2; bottomPadding: 2
                text: "Delete"
                textColor: AppTheme.isDark ? AppTheme.errorText : "#E53935"
                textStyle: "labelSmall"
                onClicked: tile.deleteRequested()
            }
        }
        // Made only while open: a long list of comments builds no text fields it does not show.
        Loader {
            id: replyBox
            objectName: "commentReplyBox"
            active: tile.replying
            visible: active
            width: parent.width
            sourceComponent: replyBoxComponent
        }
    }

    Component {
        id: replyBoxComponent
        Rectangle {
            height: 40
            radius: 8
            color: AppTheme.bgSecondary
            Component.onCompleted: if (tile.focusOnOpen) replyInput.forceActiveFocus()
            // The theme's field: plain text in the body face, Return sends the reply and ends there
            // (the card around the comments never sees it).
            ElegantTextField {
                id: replyInput
                objectName: "commentReplyField"
                x: 4
                width: parent.width - send.width - 16
                anchors.verticalCenter: parent.verticalCenter
                enabled: !tile.sending
                text: tile.replyText
                onEdited: (t) => tile.draftEdited(t, true)
                hint: "Write a reply..."
                minBoxHeight: 34
                verticalInset: 6
                sideInset: 8
                restBorderWidth: 0
                Accessible.name: "Write a reply..."
                onSubmitted: tile.sendReply()
            }
            AbstractButton {
                id: send
                objectName: "commentSend"
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                width: 28; height: 28
                focusPolicy: Qt.StrongFocus
                enabled: !tile.sending
                Accessible.name: "Send reply"
                onClicked: tile.sendReply()
                background: Rectangle {
                    radius: 14
                    color: send.hovered ? AppTheme.withAlpha(tile.accent, 0.12) : "transparent"
                    FocusRing { control: send; ringRadius: 14 }
                }
                contentItem: Item {
                    SvgIcon {
                        anchors.centerIn: parent
                        visible: !tile.sending
                        width: 16; height: 16
                        source: "assets/icons/ui_send.svg"
                        color: tile.accent
                    }
                    SpinnerIndicator {
                        objectName: "commentSending"
                        anchors.centerIn: parent
                        visible: tile.sending
                        width: 20; height: 20
                    }
                }
            }
        }
    }
}
