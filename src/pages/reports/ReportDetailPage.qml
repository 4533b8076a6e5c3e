import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Reports

// "/reports/:reportId": one memo read section by section — what I am seeing, where you stand,
// what moved, who else moved, what I'd do next — then how old it is. Goals, notes and mentions
// open their own pages.
PageScaffold {
    id: page
    objectName: "reportDetailPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: detail
    readonly property real columnWidth: Math.min(1280, width - 48)
    title: detail.title
    showBack: true

    ReportDetailViewModel {
        id: detail
        reportId: page.inputs.reportId || ""
        onPushRoute: location => { if (AppScope.router) AppScope.router.push(location) }
        onPushRouteWith: (location, extra) => { if (AppScope.router) AppScope.router.push(location, extra) }
    }
    SingleEntityScreenContext {
        id: screenContext
        moduleId: "reports.detail"
        Component.onCompleted: detail.bindScreenContext(screenContext)
    }

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    PageStates {
        anchors.fill: parent
        viewModel: detail
        skeleton: Component {
            Column {
                objectName: "reportLoading"
                x: (page.width - page.columnWidth) / 2
                y: 16
                spacing: 12
                Repeater {
                    model: 3
                    ElegantCard {
                        width: page.columnWidth
                        spacing: 8
                        ShimmerLoader { width: page.columnWidth * 0.4; height: 14; borderRadius: 4 }
                        ShimmerLoader { width: page.columnWidth * 0.8; height: 12; borderRadius: 4 }
                        ShimmerLoader { width: page.columnWidth * 0.6; height: 12; borderRadius: 4 }
                        ShimmerLoader { width: page.columnWidth * 0.7; height: 12; borderRadius: 4 }
                    }
                }
            }
        }
        errorState: Component {
            Item {
                ElegantCard {
                    objectName: "reportError"
                    x: (parent.width - width) / 2
                    y: 32
                    width: Math.min(480, page.width - 48)
                    spacing: 10
                    AppText { width: parent.width; text: "I couldn't load this report."; weight: 600; size: 15; color: AppTheme.txtPrimary }
                    AppText { width: parent.width; text: "Try again in a moment, or check your connection."; wrapMode: Text.WordWrap; color: AppTheme.txtSecondary }
                    TextActionButton { objectName: "reportRetry"; text: "Try again"; onClicked: detail.reload() }
                }
            }
        }
        content: Component {
            Flickable {
                id: flick
                objectName: "reportContent"
                clip: true
                contentWidth: width
                contentHeight: body.height + 48
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                Column {
                    id: body
                    x: (flick.width - width) / 2
                    y: 16
                    width: page.columnWidth
                    spacing: 12

                    ElegantCard {
                        objectName: "contentMissing"
                        visible: detail.contentMissing
                        width: parent.width
                        spacing: 6
                        AppText { width: parent.width; text: "I couldn't read this report's body."; weight: 600; color: AppTheme.txtPrimary }
                        AppText { width: parent.width; wrapMode: Text.WordWrap; color: AppTheme.txtSecondary; text: "The metadata is here but the saved content didn't parse. The next scheduled run will fix this \u2014 nothing for you to do." }
                    }
                    ElegantCard {
                        objectName: "quietCard"
                        visible: detail.quiet
                        width: parent.width
                        AppText { width: parent.width; wrapMode: Text.WordWrap; color: AppTheme.txtSecondary; text: "This period was quiet \u2014 no movement worth flagging." }
                    }

                    Repeater {
                        model: detail.sections
                        delegate: Column {
                            id: sectionColumn
                            required property var modelData
                            required property int index
                            objectName: "section_" + modelData.kind
                            width: body.width
                            spacing: 8
                            topPadding: index > 0 ? 12 : 0
                            ElegantSectionLabel { text: sectionColumn.modelData.label }
                            Loader {
                                width: parent.width
                                sourceComponent: sectionColumn.modelData.kind === "seeing" ? seeingSection
                                               : sectionColumn.modelData.kind === "stand" ? standSection
                                               : sectionColumn.modelData.kind === "moved" ? movedSection
                                               : sectionColumn.modelData.kind === "who" ? whoSection : nextSection
                                onLoaded: item.section = Qt.binding(() => sectionColumn.modelData)
                            }
                        }
                    }

                    AppText {
                        objectName: "generatedFooter"
                        visible: detail.found
                        width: parent.width
                        topPadding: 12
                        horizontalAlignment: Text.AlignHCenter
                        text: detail.footer
                        size: 12
                        color: AppTheme.txtTertiary
                    }
                }
            }
        }
    }

    Component {
        id: seeingSection
        ElegantCard {
            id: seeingRoot
            property var section: ({ headline: "", bullets: [], goals: [], notes: [], mentions: [], counters: "", subjects: [], actions: [] })
            width: parent ? parent.width : 0
            spacing: 8
            AppText { width: parent.width; visible: seeingRoot.section.headline !== ""; text: seeingRoot.section.headline; textFormat: Text.PlainText; wrapMode: Text.WordWrap; size: 18; weight: 600; color: AppTheme.txtPrimary }
            Repeater { model: seeingRoot.section.bullets; delegate: ElegantBulletRow { required property var modelData; width: parent.width; text: modelData } }
        }
    }
    Component {
        id: standSection
        Column {
            id: standRoot
            property var section: ({ headline: "", bullets: [], goals: [], notes: [], mentions: [], counters: "", subjects: [], actions: [] })
            width: parent ? parent.width : 0
            spacing: 8
            Repeater {
                model: standRoot.section.goals
                delegate: ElegantCard {
                    id: goalCard
                    required property var modelData
                    objectName: "goal_" + modelData.goalId
                    width: parent.width
                    spacing: 6
                    accentColor: modelData.tone === "neutral" ? "transparent" : AppTheme.toneColor(modelData.tone)
                    Item {
                        width: parent.width
                        height: Math.max(goalName.implicitHeight, goalStatus.implicitHeight)
                        AppText { id: goalName; width: parent.width - goalStatus.width - 12; text: goalCard.modelData.name; textFormat: Text.PlainText; weight: 600; wrapMode: Text.WordWrap; color: AppTheme.txtPrimary }
                        AppText { id: goalStatus; anchors.right: parent.right; visible: text !== ""; text: goalCard.modelData.statusLabel; textFormat: Text.PlainText; size: 11; weight: 700; color: AppTheme.toneColor(goalCard.modelData.tone) }
                    }
                    Item {
                        visible: goalCard.modelData.metricLine !== "" || goalCard.modelData.daysLabel !== ""
                        width: parent.width
                        height: Math.max(metric.implicitHeight, days.implicitHeight)
                        AppText { id: metric; width: parent.width - days.width - 12; text: goalCard.modelData.metricLine; textFormat: Text.PlainText; wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight; size: 13; color: AppTheme.txtSecondary }
                        AppText { id: days; objectName: "daysLabel"; anchors.right: parent.right; text: goalCard.modelData.daysLabel; size: 12; color: AppTheme.txtTertiary }
                    }
                    ReportTapArea { parent: goalCard; onActivated: detail.openGoal(goalCard.modelData.goalId) }
                }
            }
        }
    }
    Component {
        id: movedSection
        ElegantCard {
            id: movedRoot
            property var section: ({ headline: "", bullets: [], goals: [], notes: [], mentions: [], counters: "", subjects: [], actions: [] })
            width: parent ? parent.width : 0
            spacing: 10
            Column {
                visible: movedRoot.section.notes.length > 0
                width: parent.width
                spacing: 6
                AppText { text: "Notes"; size: 12; weight: 600; color: AppTheme.txtTertiary }
                Repeater {
                    model: movedRoot.section.notes
                    delegate: Item {
                        id: noteRow
                        required property var modelData
                        objectName: "note_" + modelData.id
                        width: parent.width
                        height: noteColumn.implicitHeight + 8
                        Column {
                            id: noteColumn
                            width: parent.width
                            y: 4
                            AppText { width: parent.width; text: noteRow.modelData.title; textFormat: Text.PlainText; weight: 600; color: AppTheme.txtPrimary }
                            AppText { width: parent.width; visible: noteRow.modelData.snippet !== ""; text: noteRow.modelData.snippet; textFormat: Text.PlainText; wrapMode: Text.WordWrap; maximumLineCount: 3; elide: Text.ElideRight; size: 13; color: AppTheme.txtSecondary }
                        }
                        ReportTapArea { onActivated: detail.openNote(noteRow.modelData.id) }
                    }
                }
            }
            ElegantDivider { visible: movedRoot.section.notes.length > 0 && movedRoot.section.mentions.length > 0; width: parent.width }
            Column {
                visible: movedRoot.section.mentions.length > 0
                width: parent.width
                spacing: 6
                AppText { text: "Mentions"; size: 12; weight: 600; color: AppTheme.txtTertiary }
                Repeater {
                    model: movedRoot.section.mentions
                    delegate: Item {
                        id: mentionRow
                        required property var modelData
                        objectName: "mention_" + modelData.conversationId
                        width: parent.width
                        height: mentionColumn.implicitHeight + 8
                        Column {
                            id: mentionColumn
                            width: parent.width
                            y: 4
                            Row {
                                spacing: 8
                                AppText { text: mentionRow.modelData.title; textFormat: Text.PlainText; weight: 600; color: AppTheme.txtPrimary }
                                ElegantToneChip { objectName: "sentimentChip"; visible: mentionRow.modelData.sentiment !== ""; label: mentionRow.modelData.sentiment; tone: mentionRow.modelData.tone }
                            }
                            AppText { width: parent.width; visible: mentionRow.modelData.snippet !== ""; text: mentionRow.modelData.snippet; textFormat: Text.PlainText; wrapMode: Text.WordWrap; maximumLineCount: 3; elide: Text.ElideRight; size: 13; color: AppTheme.txtSecondary }
                        }
                        ReportTapArea { onActivated: detail.openMention(mentionRow.modelData.conversationId) }
                    }
                }
            }
            ElegantDivider { visible: (movedRoot.section.notes.length > 0 || movedRoot.section.mentions.length > 0) && movedRoot.section.counters !== ""; width: parent.width }
            AppText { objectName: "countersLine"; visible: movedRoot.section.counters !== ""; text: movedRoot.section.counters; size: 12; color: AppTheme.txtSecondary }
        }
    }
    Component {
        id: whoSection
        Column {
            id: whoRoot
            property var section: ({ headline: "", bullets: [], goals: [], notes: [], mentions: [], counters: "", subjects: [], actions: [] })
            width: parent ? parent.width : 0
            spacing: 8
            Repeater {
                model: whoRoot.section.subjects
                delegate: ElegantCard {
                    id: touched
                    required property var modelData
                    width: parent.width
                    spacing: 6
                    Row {
                        spacing: 8
                        AppText { text: touched.modelData.name; textFormat: Text.PlainText; weight: 600; color: AppTheme.txtPrimary }
                        ElegantToneChip { visible: touched.modelData.relationshipLabel !== ""; label: touched.modelData.relationshipLabel; tone: touched.modelData.relationshipTone }
                    }
                    AppText { width: parent.width; visible: touched.modelData.headline !== ""; text: touched.modelData.headline; textFormat: Text.PlainText; wrapMode: Text.WordWrap; color: AppTheme.txtPrimary }
                    Repeater { model: touched.modelData.bullets; delegate: ElegantBulletRow { required property var modelData; width: parent.width; text: modelData } }
                    AppText { width: parent.width; visible: touched.modelData.untracked; text: "Not being tracked closely \u2014 tap to start tracking."; italic: true; size: 12; color: AppTheme.txtTertiary; wrapMode: Text.WordWrap }
                    ReportTapArea { parent: touched; objectName: "startTracking"; visible: enabled; enabled: touched.modelData.untracked; onActivated: detail.startTracking(touched.modelData.name) }
                }
            }
        }
    }
    Component {
        id: nextSection
        Column {
            id: nextRoot
            property var section: ({ headline: "", bullets: [], goals: [], notes: [], mentions: [], counters: "", subjects: [], actions: [] })
            width: parent ? parent.width : 0
            spacing: 8
            ElegantCard {
                visible: nextRoot.section.actions.length === 0
                width: parent.width
                AppText { width: parent.width; wrapMode: Text.WordWrap; color: AppTheme.txtSecondary; text: "I don't have specific suggestions for the next period \u2014 the briefing is calm." }
            }
            Repeater {
                model: nextRoot.section.actions
                delegate: ElegantCard {
                    id: action
                    required property var modelData
                    width: parent.width
                    spacing: 6
                    accentColor: modelData.tone === "neutral" ? "transparent" : AppTheme.toneColor(modelData.tone)
                    Row {
                        width: parent.width
                        spacing: 10
                        ElegantToneChip { filled: true; label: action.modelData.chip; tone: action.modelData.tone }
                        AppText { width: parent.width - 80; text: action.modelData.title; textFormat: Text.PlainText; weight: 600; wrapMode: Text.WordWrap; color: AppTheme.txtPrimary }
                    }
                    AppText { width: parent.width; visible: action.modelData.rationale !== ""; text: action.modelData.rationale; textFormat: Text.PlainText; wrapMode: Text.WordWrap; size: 13; color: AppTheme.txtSecondary }
                }
            }
        }
    }
}
