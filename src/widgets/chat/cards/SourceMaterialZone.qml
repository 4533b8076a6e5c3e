import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The outside item of a content card in its own form: a quoted tweet (with what it replied to, its
// author and pictures), a news headline, a video's thumbnail and title, or the summary's first
// line when the item's main text is missing.
Column {
    id: zone
    property var facts: ({})
    readonly property string kind: facts.zone || "none"
    spacing: 10

    // Tweet: what it replied to.
    Rectangle {
        width: zone.width
        visible: zone.kind === "tweet" && (zone.facts.replyText || "").length > 0
        implicitHeight: replyColumn.implicitHeight + 16
        radius: 8
        color: AppTheme.warmSurfaceMutedClr
        Column {
            id: replyColumn
            x: 10; y: 8
            width: parent.width - 20
            spacing: 2
            AppText {
                width: parent.width
                visible: (zone.facts.replyAuthor || "").length > 0
                text: "Replying to " + (zone.facts.replyAuthor || "")
                size: 12
                color: AppTheme.warmTextMutedClr
            }
            AppText {
                width: parent.width
                text: zone.facts.replyText || ""
                size: 13
                wrapMode: Text.Wrap
                maximumLineCount: 3
                color: AppTheme.warmTextBodyClr
            }
        }
    }
    Rectangle {
        visible: zone.kind === "tweet" && (zone.facts.tweetHandle || "").length > 0
        width: handle.implicitWidth + 14
        height: 22
        radius: 11
        color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.1)
        AppText {
            id: handle
            anchors.centerIn: parent
            text: zone.facts.tweetHandle || ""
            size: 12
            weight: Font.Medium
            color: AppTheme.txtSecondary
        }
    }
    Item {
        width: zone.width
        visible: zone.kind === "tweet"
        implicitHeight: quote.implicitHeight
        Rectangle { width: 3; height: parent.height; radius: 1.5; color: AppTheme.withAlpha(AppTheme.accent, 0.5) }
        AppText {
            id: quote
            x: 14
            width: parent.width - 14
            text: zone.facts.tweetText || ""
            size: 15
            italic: true
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            color: AppTheme.warmTextBodyClr
        }
    }
    Flow {
        width: zone.width
        spacing: 8
        visible: zone.kind === "tweet" && (zone.facts.tweetImages || []).length > 0
        Repeater {
            model: zone.kind === "tweet" ? (zone.facts.tweetImages || []) : []
            delegate: Image {
                required property string modelData
                width: status === Image.Error ? 0 : 120
                height: status === Image.Error ? 0 : 120
                visible: status !== Image.Error
                source: ChatTools.imageSource(modelData)
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                sourceSize.width: 240
                sourceSize.height: 240
            }
        }
    }

    // News: the headline, opening the article when there is one.
    AbstractButton {
        id: headline
        width: zone.width
        visible: zone.kind === "news"
        enabled: (zone.facts.sourceUrl || "").length > 0
        focusPolicy: enabled ? Qt.StrongFocus : Qt.NoFocus
        implicitHeight: headlineText.implicitHeight
        Accessible.role: Accessible.Link
        Accessible.name: headlineText.text
        onClicked: ChatTools.openExternal(zone.facts.sourceUrl)
        HoverHandler { cursorShape: headline.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
        background: FocusRing { control: headline; ringRadius: 4 }
        contentItem: AppText {
            id: headlineText
            text: zone.facts.headline || ""
            size: 18
            weight: Font.DemiBold
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            color: AppTheme.warmTextNearBlackClr
        }
    }

    // Video: the thumbnail at 16:9 and the title, both opening the video when there is one.
    AbstractButton {
        id: video
        width: zone.width
        visible: zone.kind === "youtube"
        enabled: (zone.facts.sourceUrl || "").length > 0
        focusPolicy: enabled ? Qt.StrongFocus : Qt.NoFocus
        implicitHeight: videoColumn.implicitHeight
        Accessible.role: Accessible.Link
        Accessible.name: zone.facts.videoTitle || ""
        onClicked: ChatTools.openExternal(zone.facts.sourceUrl)
        HoverHandler { cursorShape: video.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
        background: FocusRing { control: video; ringRadius: 8 }
        contentItem: Column {
            id: videoColumn
            spacing: 8
            Rectangle {
                visible: (zone.facts.videoThumbnail || "").length > 0
                width: video.width
                height: width * 9 / 16
                radius: 8
                clip: true
                color: AppTheme.warmSurfaceMutedClr
                Image {
                    anchors.fill: parent
                    visible: status === Image.Ready
                    source: zone.kind === "youtube" ? ChatTools.imageSource(zone.facts.videoThumbnail || "") : ""
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
            }
            AppText {
                width: video.width
                text: zone.facts.videoTitle || ""
                size: 16
                weight: Font.DemiBold
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                color: AppTheme.warmTextNearBlackClr
            }
        }
    }

    AppText {
        width: zone.width
        visible: zone.kind === "fallback"
        text: zone.facts.fallbackText || ""
        size: 15
        weight: Font.Medium
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        color: AppTheme.warmTextBodyClr
    }
}
