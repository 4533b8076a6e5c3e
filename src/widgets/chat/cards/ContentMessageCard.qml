import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Chat

// A content item the service posted into the conversation (a news article, a tweet, a video, a
// post that matched a watched subject or rule): where it comes from and its score above, which
// rules it matched on demand, the item itself, then the assistant's take and, on demand, the
// background summary.
Item {
    id: card
    property var facts: ({})  // CardTools.contentCard(...)
    property bool rulesExpanded: false
    property bool backgroundExpanded: false
    readonly property var rules: facts.rules || []
    readonly property bool headerRowShown: (facts.sourceName || "").length > 0 || facts.hasScore === true
                                           || (facts.dateText || "").length > 0
    readonly property bool headerShown: headerRowShown || rules.length > 0
    readonly property bool hasSynthesis: (facts.synthesis || "").length > 0
    readonly property bool hasSummary: (facts.summary || "").length > 0
    readonly property color accentText: "#BF5A28"

    implicitHeight: column.implicitHeight

    ElegantShadow {
        target: frame
        radius: 14
        shadows: [{ color: Qt.rgba(0, 0, 0, 0.05), dx: 0, dy: 2, blur: 10, spread: 0 }]
    }
    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 14
        color: AppTheme.bgCard
        border.width: 1
        border.color: AppTheme.warmBorderSubtleClr
    }

    Column {
        id: column
        width: card.width
        // Header: source, score and date; the matched rules open under it.
        AbstractButton {
            id: header
            objectName: "contentCardHeader"
            width: card.width
            visible: card.headerShown
            enabled: card.rules.length > 0
            focusPolicy: enabled ? Qt.StrongFocus : Qt.NoFocus
            implicitHeight: headerColumn.implicitHeight + 24
            leftPadding: 18
            rightPadding: 18
            topPadding: 12
            bottomPadding: 12
            Accessible.name: card.rulesExpanded ? "Hide matched rules" : "Show matched rules (" + card.rules.length + ")"
            onClicked: card.rulesExpanded = !card.rulesExpanded
            background: Item {
                Rectangle { anchors.fill: parent; anchors.margins: 1; radius: 13; color: AppTheme.warmSurfaceMutedClr }
                Rectangle { x: 1; width: parent.width - 2; height: parent.height / 2; anchors.bottom: parent.bottom
                            color: AppTheme.warmSurfaceMutedClr }
                Rectangle { width: parent.width; height: 0.5; anchors.bottom: parent.bottom; color: AppTheme.warmBorderSubtleClr }
                FocusRing { control: header; ringRadius: 12 }
            }
            contentItem: Column {
                id: headerColumn
                Item {
                    width: parent.width
                    height: 22
                    visible: card.headerRowShown
                    Row {
                        id: lead
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 0
                        SvgIcon {
                            visible: (card.facts.platformIcon || "").length > 0
                            anchors.verticalCenter: parent.verticalCenter
                            width: visible ? 14 : 0; height: 14
                            source: card.facts.platformIcon || ""
                            color: AppTheme.warmTextMutedClr
                        }
                        Item { width: (card.facts.platformIcon || "").length > 0 ? 6 : 0; height: 1 }
                        AbstractButton {
                            id: source
                            objectName: "contentCardSource"
                            visible: (card.facts.sourceName || "").length > 0
                            anchors.verticalCenter: parent.verticalCenter
                            enabled: (card.facts.sourceUrl || "").length > 0
                            focusPolicy: enabled ? Qt.StrongFocus : Qt.NoFocus
                            width: Math.min(sourceText.implicitWidth, headerColumn.width * 0.5)
                            height: 20
                            Accessible.role: Accessible.Link
                            Accessible.name: card.facts.sourceName || ""
                            onClicked: ChatTools.openExternal(card.facts.sourceUrl)
                            HoverHandler { cursorShape: source.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
                            background: FocusRing { control: source; ringRadius: 4 }
                            contentItem: AppText {
                                id: sourceText
                                text: card.facts.sourceName || ""
                                size: 14
                                weight: AppTheme.isDark ? Font.Medium : Font.DemiBold
                                color: card.accentText
                                font.underline: source.enabled
                            }
                        }
                        Item { width: card.facts.hasScore ? 8 : 0; height: 1 }
                        ScoreChip {
                            objectName: "scoreChip"
                            visible: card.facts.hasScore === true
                            anchors.verticalCenter: parent.verticalCenter
                            label: card.facts.scoreLabel || ""
                            textColor: card.facts.scoreText || "black"
                            fillColor: card.facts.scoreFill || "white"
                            borderColor: card.facts.scoreBorder || "black"
                        }
                    }
                    AppText {
                        id: date
                        objectName: "contentCardDate"
                        anchors { left: lead.right; leftMargin: lead.width > 0 ? 6 : 0; right: chevron.left; rightMargin: 8
                                  verticalCenter: parent.verticalCenter }
                        visible: (card.facts.dateText || "").length > 0
                        text: "· " + (card.facts.dateText || "")
                        size: 13
                        color: AppTheme.warmTextMutedClr
                    }
                    SvgIcon {
                        id: chevron
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        visible: card.rules.length > 0
                        width: visible ? 18 : 0; height: 18
                        source: "assets/icons/ui_chevron_down.svg"
                        color: card.accentText
                        rotation: card.rulesExpanded ? 180 : 0
                        Behavior on rotation { NumberAnimation { duration: 180 } }
                    }
                }
                Column {
                    width: parent.width
                    visible: card.rulesExpanded && card.rules.length > 0
                    topPadding: 12
                    spacing: 10
                    Rectangle { width: parent.width; height: 0.5; color: AppTheme.warmBorderSubtleClr }
                    Item { width: 1; height: 2 }
                    Repeater {
                        model: card.rulesExpanded ? card.rules : []
                        delegate: Row {
                            required property var modelData
                            spacing: 8
                            AppText { text: "•"; size: 14; color: AppTheme.txtSecondary }
                            Column {
                                width: headerColumn.width - 20
                                AppText {
                                    width: parent.width
                                    text: modelData.title
                                    size: 14
                                    lineHeightFactor: 1.55
                                    wrapMode: Text.Wrap
                                    elide: Text.ElideNone
                                    color: AppTheme.txtSecondary
                                }
                                AppText {
                                    width: parent.width
                                    visible: modelData.detail.length > 0
                                    text: modelData.detail
                                    size: 13
                                    lineHeightFactor: 1.5
                                    wrapMode: Text.Wrap
                                    elide: Text.ElideNone
                                    color: AppTheme.txtTertiary
                                }
                            }
                        }
                    }
                }
            }
        }

        // The item itself.
        Item {
            width: card.width
            implicitHeight: body.implicitHeight + (card.headerShown ? 16 : 18) + (card.hasSynthesis || card.hasSummary ? 12 : 18)
            Loader {
                id: body
                x: 18
                y: card.headerShown ? 16 : 18
                width: card.width - 36
                sourceComponent: card.facts.storyUpdate ? story : markdown
            }
            Component {
                id: story
                SourceMaterialZone { facts: card.facts }
            }
            Component {
                id: markdown
                MarkdownText { objectName: "contentCardBody"; text: card.facts.text || ""; artifactUrls: [] }
            }
        }

        // The assistant's take.
        Column {
            width: card.width
            visible: card.hasSynthesis
            bottomPadding: 16
            spacing: 12
            Rectangle { x: 18; width: card.width - 36; height: 0.5; color: AppTheme.warmBorderSubtleClr }
            // Under the label the answer gave it, as the answer showed it while it came in.
            MarkdownText {
                objectName: "contentCardSynthesisBox"
                visible: text.length > 0
                x: 18
                width: card.width - 36
                text: card.facts.synthesisMarkdown || ""
                artifactUrls: []
            }
            AppText {
                objectName: "contentCardSynthesis"
                visible: (card.facts.synthesisMarkdown || "").length === 0
                x: 18
                width: card.width - 36
                text: card.facts.synthesis || ""
                size: 14
                lineHeightFactor: 1.55
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                color: AppTheme.warmTextBodyClr
            }
        }

        // The background summary, on demand.
        Column {
            width: card.width
            visible: card.hasSummary
            Rectangle { x: 18; width: card.width - 36; height: 0.5; color: AppTheme.warmBorderSubtleClr }
            AbstractButton {
                id: toggle
                objectName: "contentCardBackground"
                width: card.width
                height: 40
                focusPolicy: Qt.StrongFocus
                Accessible.name: card.backgroundExpanded ? "Hide background" : "Show background"
                onClicked: card.backgroundExpanded = !card.backgroundExpanded
                background: Rectangle {
                    color: AppTheme.warmSurfaceMutedClr
                    radius: card.backgroundExpanded ? 0 : 14
                    Rectangle { width: parent.width; height: parent.height / 2; color: parent.color }
                    FocusRing { control: toggle; ringRadius: 10 }
                }
                contentItem: Row {
                    leftPadding: 18
                    spacing: 4
                    SvgIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18; height: 18
                        source: "assets/icons/ui_chevron_right.svg"
                        color: AppTheme.warmTextMutedClr
                        rotation: card.backgroundExpanded ? 90 : 0
                        Behavior on rotation { NumberAnimation { duration: 180 } }
                    }
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Background"
                        size: 13
                        weight: AppTheme.isDark ? Font.Medium : Font.DemiBold
                        color: AppTheme.warmTextMutedClr
                    }
                }
            }
            Rectangle {
                width: card.width
                visible: card.backgroundExpanded
                implicitHeight: summary.implicitHeight + 24
                color: AppTheme.warmSurfaceMutedClr
                radius: 14
                Rectangle { width: parent.width; height: parent.height / 2; color: parent.color }
                MarkdownText {
                    id: summary
                    x: 18; y: 8
                    width: parent.width - 36
                    text: card.backgroundExpanded ? (card.facts.summary || "") : ""
                }
            }
        }
    }
}
