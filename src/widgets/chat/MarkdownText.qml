import QtQuick
import App.Core
import App.Theme
import "cards"

// Markdown text as blocks, each drawn by its own delegate; while `streaming` only the block being
// written changes, at most once a frame. Links go through the app's link rules (in-app routes
// inside the app; http, https and mailto outside; anything else stays text). With a `source`
// model, the text is the "content" of its row `sourceRow`, read in C++ (a streamed answer is not
// copied into QML on each frame); `text` is not used then. A text longer than the model shows
// ends with a notice saying so and a button that copies the whole text. Only the blocks within
// the window (below) have items, however long the text: the others are space of their measured
// (or estimated) height above and below them.
Column {
    id: root
    property string text: ""
    property QtObject source: null
    property int sourceRow: -1
    property bool streaming: false
    property var artifactUrls: []
    // "conversation" (chat, cards, drafts), "compact" (smaller headings, narrower lists) or
    // "digest" (digests and documents: larger top headings, wider table cells).
    property string variant: "conversation"
    // Per heading level 1 to 6: size, weight and letter spacing of the variant.
    readonly property var headingSizes: variant === "compact" ? [20, 18, 16, 15, 14, 13]
                                      : variant === "digest" ? [26, 20, 18, 17, 16, 15]
                                      : [22, 20, 18, 17, 16, 15]
    readonly property var headingWeights: variant === "digest" ? [Font.Bold, Font.DemiBold, Font.DemiBold, Font.DemiBold, Font.DemiBold, Font.Medium]
                                        : [Font.Bold, Font.Bold, Font.DemiBold, Font.DemiBold, Font.DemiBold, Font.Medium]
    readonly property var headingSpacings: variant === "digest" ? [-0.3, 0, 0.2, 0.2, 0.2, 0.2] : [0.1, 0.15, 0.2, 0.2, 0.2, 0.2]
    readonly property int paragraphSize: variant === "compact" ? 14 : 16
    readonly property real paragraphSpacing: variant === "digest" ? 0.15 : 0.2
    readonly property int listIndent: variant === "compact" ? 14 : 20
    readonly property int markerWidth: variant === "compact" ? 18 : 24
    readonly property int blockCount: blocks.count
    readonly property bool truncated: blocks.truncated
    // A long text is parsed over several turns of the event loop: its height grows meanwhile.
    readonly property bool layingOut: blocks.layingOut
    // The part of this text, in its own coordinates, whose blocks are built: a block outside it
    // keeps only its measured height (or an estimate until it was first built), so a long answer
    // holds items for the blocks near the view instead of for all of them. Everything by default.
    property real windowTop: -Infinity
    property real windowBottom: Infinity
    readonly property real blockSpacing: 10

    MarkdownBlockModel {
        id: blocks
        text: root.source ? "" : root.text
        source: root.source
        sourceRow: root.sourceRow
        streaming: root.streaming
        artifactUrls: root.artifactUrls
        linkColor: AppTheme.accent
        inlineCodeBackground: AppTheme.withAlpha(AppTheme.txtSecondary, 0.1)
    }

    MarkdownBlockWindow {
        id: shown
        blockModel: blocks
        windowTop: root.windowTop
        windowBottom: root.windowBottom
        width: root.width
        spacing: root.blockSpacing
        // The space above the window's blocks changes at once as blocks come into it or leave it,
        // while the blocks' own column would take its new height only when it is next laid out:
        // the text would be the window's step shorter or longer meanwhile, and a list it sits in
        // would see its end come up to the reader and go away again. The blocks are laid out
        // with the space, so the text's height changes only by what its blocks measure.
        onSpacesChanged: windowBlocks.forceLayout()
    }

    Item { width: root.width; height: shown.topSpace }
    Column {
        id: windowBlocks
        width: root.width
        spacing: root.blockSpacing
        Repeater {
            model: shown
            delegate: Item {
                id: block
                required property int blockIndex
                required property string kind
                required property int level
                required property string html
                required property string code
                required property string codeHtml
                required property string language
                required property var items
                required property var header
                required property var rows
                required property var alignments
                required property string url
                required property string label
                width: root.width
                height: content.height
                onHeightChanged: shown.setBlockHeight(blockIndex, height)
                Component.onCompleted: if (height > 0) shown.setBlockHeight(blockIndex, height)

                Loader {
                    id: content
                    width: parent.width
                    sourceComponent: block.kind === "code" ? codeBlock
                               : block.kind === "list" ? listBlock
                               : block.kind === "table" ? tableBlock
                               : block.kind === "rule" ? ruleBlock
                               : block.kind === "image" ? imageBlock
                               : block.kind === "linkCard" ? linkCardBlock
                               : block.kind === "urlBox" ? linkBlock
                               : block.kind === "whyThisMatters" || block.kind === "relevance" ? boxBlock
                               : block.kind === "quote" ? quoteBlock
                               : textBlock
                }

                Component {
                    id: textBlock
                    RichBlockText {
                        readonly property int levelIndex: Math.max(0, Math.min(5, block.level - 1))
                        html: block.html
                        pixelSize: block.kind === "heading" ? root.headingSizes[levelIndex] : root.paragraphSize
                        weight: block.kind === "heading" ? root.headingWeights[levelIndex] : Font.Normal
                        letterSpacing: block.kind === "heading" ? root.headingSpacings[levelIndex] : root.paragraphSpacing
                    }
                }
                Component {
                    id: quoteBlock
                    Item {
                        implicitHeight: quoteText.implicitHeight
                        Rectangle { width: 3; height: parent.height; radius: 1.5; color: AppTheme.bdrLight }
                        RichBlockText {
                            id: quoteText
                            x: 14; width: parent.width - 14
                            html: block.html
                            color: AppTheme.txtSecondary
                        }
                    }
                }
                Component {
                    id: boxBlock
                    Rectangle {
                        readonly property color tint: block.kind === "whyThisMatters" ? "#2D8B3D" : "#4A7FBF"
                        objectName: block.kind + "Box"
                        implicitHeight: boxText.implicitHeight + 24
                        radius: 10
                        color: AppTheme.withAlpha(tint, 0x0A / 255)
                        border.color: AppTheme.withAlpha(tint, 0x1F / 255)
                        RichBlockText {
                            id: boxText
                            x: 12; y: 12; width: parent.width - 24
                            html: block.html
                        }
                    }
                }
                Component {
                    id: codeBlock
                    CodeBlockView { code: block.code; codeHtml: block.codeHtml; language: block.language }
                }
                Component {
                    id: listBlock
                    Column {
                        spacing: root.variant === "compact" ? 4 : 6
                        Repeater {
                            model: block.items
                            delegate: Row {
                                required property var modelData
                                spacing: 8
                                x: modelData.depth * root.listIndent
                                AppText {
                                    width: root.markerWidth
                                    text: modelData.marker
                                    horizontalAlignment: Text.AlignRight
                                    size: root.paragraphSize
                                    wrapMode: Text.NoWrap
                                    color: AppTheme.txtPrimary
                                }
                                RichBlockText {
                                    width: block.width - root.markerWidth - 8 - modelData.depth * root.listIndent
                                    html: modelData.html
                                    pixelSize: root.paragraphSize
                                    letterSpacing: root.paragraphSpacing
                                }
                            }
                        }
                    }
                }
                Component {
                    id: tableBlock
                    MarkdownTable { header: block.header; rows: block.rows; alignments: block.alignments
                                    cellPadding: root.variant === "digest" ? 12 : 8 }
                }
                Component {
                    id: ruleBlock
                    Item { implicitHeight: 9; Rectangle { y: 4; width: parent.width; height: 1; color: AppTheme.bdrLight } }
                }
                Component {
                    id: imageBlock
                    Image {
                        source: ChatTools.imageSource(block.url)
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        width: Math.min(block.width, sourceSize.width > 0 ? sourceSize.width : block.width)
                        height: status === Image.Ready ? width * sourceSize.height / Math.max(1, sourceSize.width) : 0
                        Accessible.name: block.label
                    }
                }
                Component {
                    id: linkCardBlock
                    LinkCard { href: block.url; label: block.label }
                }
                Component {
                    id: linkBlock
                    FocusScope {
                        id: linkBox
                        objectName: block.kind
                        implicitHeight: Math.max(44, linkText.implicitHeight + 20)
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Link
                        Accessible.name: block.label
                        Keys.onReturnPressed: ChatTools.openLink(block.url)
                        Keys.onSpacePressed: ChatTools.openLink(block.url)
                        Rectangle {
                            anchors.fill: parent
                            radius: 10
                            color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.06)
                            border.width: 2
                            border.color: linkBox.activeFocus ? AppTheme.withAlpha(AppTheme.primary, 0.6) : "transparent"
                        }
                        SvgIcon {
                            id: lead
                            x: 12; anchors.verticalCenter: parent.verticalCenter
                            width: 16; height: 16
                            source: block.kind === "urlBox" ? "assets/icons/website.svg" : "assets/icons/ui_document.svg"
                            color: AppTheme.accent
                        }
                        AppText {
                            id: linkText
                            anchors { left: lead.right; leftMargin: 10; right: trail.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
                            text: block.label
                            color: AppTheme.accent
                            font.underline: true
                            wrapMode: Text.WrapAnywhere
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                        SvgIcon {
                            id: trail
                            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                            width: 14; height: 14
                            source: "assets/icons/ui_external.svg"
                            color: AppTheme.txtTertiary
                        }
                        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: ChatTools.openLink(block.url) }
                    }
                }
            }
        }
    }
    Item { width: root.width; height: shown.bottomSpace }
    Item { width: root.width; height: 10; visible: blocks.truncated && blocks.count > 0 }
    Rectangle {
        objectName: "tooLongNotice"
        visible: blocks.truncated
        width: root.width
        height: visible ? noticeRow.implicitHeight + 20 : 0
        radius: 10
        color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.06)
        border.color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.18)
        Row {
            id: noticeRow
            x: 12; y: 10
            width: parent.width - 24
            spacing: 12
            AppText {
                objectName: "tooLongText"
                width: parent.width - copyAll.width - parent.spacing
                anchors.verticalCenter: parent.verticalCenter
                text: "This message is too long to show in full. Copy it to read the whole text."
                wrapMode: Text.Wrap
                color: AppTheme.txtSecondary
            }
            TextActionButton {
                id: copyAll
                objectName: "copyFullTextButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Copy full text"
                textColor: AppTheme.accent
                onClicked: ChatTools.copyText(blocks.text)
            }
        }
    }
}
