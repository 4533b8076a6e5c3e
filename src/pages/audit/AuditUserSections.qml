import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One audited user's sections, each a titled card that opens and closes on a tap and starts
// closed: narratives, opportunities, content effectiveness, audience intelligence and
// recommendations, as the view model built them.
Column {
    id: sections
    property var model: []
    spacing: 10
    // The colour a tone's words are drawn in: the report's red reads in the theme's red for words on
    // the dark theme, where the plain one stands out by less than 4:1; fills keep the plain tone.
    function words(tone) { return AppTheme.isDark && Qt.colorEqual(tone, "#E53E3E") ? AppTheme.errorText : tone }

    Repeater {
        model: sections.model
        ElegantAccordion {
            id: section
            required property var modelData
            required property int index
            objectName: "section_" + modelData.kind
            width: sections.width
            title: modelData.title

            // Narratives
            Repeater {
                model: section.modelData.kind === "narratives" ? section.modelData.items : []
                Rectangle {
                    required property var modelData
                    visible: !modelData.blank
                    width: section.width - 32
                    height: visible ? narrative.implicitHeight + 20 : 0
                    radius: 6; color: "transparent"; border.width: 1; border.color: AppTheme.bdrLight
                    Column {
                        id: narrative
                        x: 10; y: 10; width: parent.width - 20; spacing: 4
                        Item {
                            width: parent.width; height: nTitle.implicitHeight
                            AppText { id: nTitle; width: parent.width - nTrend.implicitWidth - 8; text: modelData.narrative || ""; weight: 700; color: AppTheme.txtPrimary; wrapMode: Text.WordWrap }
                            AppText { id: nTrend; anchors.right: parent.right; text: modelData.trend || ""; textStyle: "labelSmall"; color: modelData.trendTone ? sections.words(modelData.trendTone) : AppTheme.txtSecondary }
                        }
                        AppText { visible: !!modelData.description; width: parent.width; text: modelData.description || ""; wrapMode: Text.WordWrap; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
                        AppText { visible: !!modelData.recommendation; width: parent.width; text: modelData.recommendation || ""; wrapMode: Text.WordWrap; italic: true; textStyle: "bodySmall"; color: AppTheme.accent }
                    }
                }
            }
            // Opportunities, content effectiveness: groups under a toned heading
            Repeater {
                model: section.modelData.kind === "opportunities" || section.modelData.kind === "content" ? section.modelData.groups : []
                Column {
                    id: group
                    required property var modelData
                    width: section.width - 32
                    spacing: 6
                    AppText { text: group.modelData.heading; textStyle: "labelMedium"; weight: 700; color: sections.words(group.modelData.tone) }
                    Repeater {
                        model: group.modelData.items || []
                        Row {
                            required property var modelData
                            visible: !modelData.blank
                            spacing: 8
                            Rectangle { width: 6; height: 6; radius: 3; color: group.modelData.tone; y: 7 }
                            Column {
                                width: group.width - 14
                                AppText { width: parent.width; text: modelData.topic || ""; wrapMode: Text.WordWrap; color: AppTheme.txtPrimary }
                                AppText { visible: !!modelData.detail; width: parent.width; text: modelData.detail || ""; wrapMode: Text.WordWrap; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
                            }
                        }
                    }
                    Repeater {
                        model: group.modelData.posts || []
                        Rectangle {
                            required property var modelData
                            objectName: "post"
                            visible: !modelData.blank
                            width: group.width
                            height: visible ? post.implicitHeight + 20 : 0
                            radius: 6; color: "transparent"; border.width: 1; border.color: AppTheme.bdrLight
                            Column {
                                id: post
                                x: 10; y: 10; width: parent.width - 20; spacing: 4
                                AppText { objectName: "postText"; width: parent.width; text: modelData.text || ""; wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight; color: AppTheme.txtPrimary }
                                AppText { visible: !!modelData.why; width: parent.width; text: modelData.why || ""; wrapMode: Text.WordWrap; italic: true; textStyle: "bodySmall"; color: AppTheme.accent }
                            }
                        }
                    }
                }
            }
            Column {
                visible: section.modelData.kind === "content" && section.modelData.hasMix
                width: section.width - 32
                spacing: 4
                AppText { text: "Content Mix"; textStyle: "labelMedium"; weight: 700; color: AppTheme.txtPrimary }
                AppText { width: parent.width; text: section.modelData.mix || ""; wrapMode: Text.WordWrap; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
            }
            // Audience intelligence
            Column {
                visible: section.modelData.kind === "audience"
                width: section.width - 32
                spacing: 8
                AppText { visible: !!section.modelData.profile; width: parent.width; text: section.modelData.profile || ""; wrapMode: Text.WordWrap; color: AppTheme.txtPrimary }
                Column {
                    id: sentimentBlock
                    objectName: "sentiment"
                    visible: !!section.modelData.sentiment
                    width: parent.width
                    spacing: 6
                    property var s: section.modelData.sentiment || ({ positive: 0, neutral: 0, negative: 0 })
                    AppText { text: "Sentiment"; textStyle: "labelMedium"; weight: 700; color: AppTheme.txtPrimary }
                    Rectangle {
                        id: bar
                        width: parent.width; height: 8; radius: 4; clip: true; color: "transparent"
                        Row {
                            anchors.fill: parent
                            Rectangle { objectName: "sharePositive"; property int share: sentimentBlock.s.positive; width: bar.width * share / 100; height: 8; color: "#0F7B0F" }
                            Rectangle { objectName: "shareNeutral"; property int share: sentimentBlock.s.neutral; width: bar.width * share / 100; height: 8; color: "#CA5D00" }
                            Rectangle { objectName: "shareNegative"; property int share: sentimentBlock.s.negative; width: bar.width * share / 100; height: 8; color: "#E53E3E" }
                        }
                    }
                    Row {
                        spacing: 14
                        Repeater {
                            model: [{ c: "#0F7B0F", t: (sentimentBlock.s.positiveLabel || "") }, { c: "#CA5D00", t: (sentimentBlock.s.neutralLabel || "") }, { c: "#E53E3E", t: (sentimentBlock.s.negativeLabel || "") }]
                            Row {
                                required property var modelData
                                spacing: 4
                                Rectangle { width: 8; height: 8; color: modelData.c; anchors.verticalCenter: parent.verticalCenter }
                                AppText { text: modelData.t; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
                            }
                        }
                    }
                }
                AppText { visible: (section.modelData.risks || []).length > 0; text: "Risk Signals"; textStyle: "labelMedium"; weight: 700; color: AppTheme.markedErrorText }
                Repeater {
                    model: section.modelData.kind === "audience" ? section.modelData.risks : []
                    Row {
                        required property var modelData
                        spacing: 6
                        SvgIcon { width: 12; height: 12; source: "assets/icons/ui_alert.svg"; color: "#E53E3E"; anchors.verticalCenter: parent.verticalCenter }
                        AppText { text: modelData; textStyle: "bodySmall"; color: AppTheme.txtPrimary }
                    }
                }
            }
            // Recommendations
            Repeater {
                model: section.modelData.kind === "recommendations" ? section.modelData.items : []
                Row {
                    required property var modelData
                    visible: !modelData.blank
                    spacing: 10
                    Rectangle {
                        objectName: "badge"
                        property string label: modelData.badge || ""
                        width: Math.max(24, badgeText.implicitWidth + 10); height: 18; radius: 4
                        color: AppTheme.withAlpha(modelData.badgeTone ? modelData.badgeTone : AppTheme.txtSecondary, 0.12)
                        AppText { id: badgeText; anchors.centerIn: parent; text: parent.label; size: 10; weight: 700; color: modelData.badgeTone ? sections.words(modelData.badgeTone) : AppTheme.txtSecondary }
                    }
                    Column {
                        width: section.width - 100
                        AppText { width: parent.width; text: modelData.action || ""; wrapMode: Text.WordWrap; color: AppTheme.txtPrimary }
                        AppText { visible: !!modelData.rationale; width: parent.width; text: modelData.rationale || ""; wrapMode: Text.WordWrap; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
                    }
                }
            }
        }
    }
}
