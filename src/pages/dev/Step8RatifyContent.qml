import QtQuick
import App.Core
import App.Theme
import App.Views.Dev

// The lab's ratify step: the plan composed for the persona, laid out as the chat's strategy
// ratification card does: what it tracks, how often it checks, what it does, the reports it
// writes and why it should work. The mode does not change it; its buttons do nothing.
LabStepCard {
    id: step
    objectName: "ratifyStep"
    property var persona: ({})
    property string mode: "reonboarding"  // not read: the plan is the same in both modes
    readonly property string personaId: persona && persona.id ? persona.id : ""
    readonly property var config: LabLaterStepFixtures.ratifyConfig(personaId)

    LabEyebrow { objectName: "stepEyebrow"; width: parent.width; text: "Step 9 of 9" }
    Item { width: 1; height: 16 }
    Row {
        spacing: 8
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: ribbonText.implicitWidth + 16
            height: ribbonText.implicitHeight + 6
            radius: 6
            color: AppTheme.withAlpha("#D97548", 0.12)
            border.width: 0.6
            border.color: AppTheme.withAlpha("#D97548", 0.28)
            AppText { id: ribbonText; objectName: "ratifyRibbon"; anchors.centerIn: parent; text: step.config.ribbon; size: 10; weight: Font.Bold; letterSpacing: 1.2; color: "#B85C2E" }
        }
        AppText { objectName: "ratifyRibbonCaption"; anchors.verticalCenter: parent.verticalCenter; text: LabLaterStepFixtures.ratifyRibbonCaption; size: 11; weight: Font.DemiBold; color: AppTheme.txtTertiary }
    }
    Item { width: 1; height: 20 }
    AppText {
        objectName: "heroTitle"
        width: parent.width
        text: step.config.heroTitle
        size: 26
        weight: Font.Bold
        lineHeightFactor: 1.25
        color: AppTheme.txtPrimary
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
    }
    Item { width: 1; height: 6; visible: subtitle.visible }
    AppText {
        id: subtitle
        objectName: "heroSubtitle"
        visible: step.config.heroSubtitle.length > 0
        width: parent.width
        text: step.config.heroSubtitle
        size: 14
        italic: true
        color: AppTheme.txtTertiary
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
    }
    Item { width: 1; height: 12 }
    AppText {
        objectName: "ratifyIntro"
        width: parent.width
        text: step.config.intro
        size: 15
        lineHeightFactor: 1.55
        color: AppTheme.txtSecondary
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
    }
    LabRatifyDivider {}

    // What I will track for you
    LabRatifySectionLabel { objectName: "trackLabel"; icon: "assets/icons/ui_search.svg"; label: "What I will track for you" }
    Column {
        objectName: "accountGroups"
        width: parent.width
        topPadding: step.config.accountGroups.length > 0 ? 24 : 0
        spacing: 28
        Repeater {
            model: step.config.accountGroups
            delegate: Column {
                id: accountGroup
                required property var modelData
                objectName: "accountGroup"
                width: parent.width
                AppText { objectName: "groupLabel"; text: accountGroup.modelData.label; size: 11; weight: Font.Bold; letterSpacing: 1.0; color: AppTheme.txtSecondary }
                Item { width: 1; height: 12 }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater { model: accountGroup.modelData.chips; delegate: LabRatifyChip { required property var modelData; chip: modelData } }
                }
                Item { width: 1; height: 16; visible: accountGroup.modelData.note.length > 0 }
                Row {
                    objectName: "groupNote"
                    visible: accountGroup.modelData.note.length > 0
                    width: parent.width
                    spacing: 8
                    SvgIcon { width: 14; height: 14; source: step.config.trendIcon; color: AppTheme.txtSecondary }
                    AppText { width: parent.width - 22; text: accountGroup.modelData.note; size: 13; italic: true; color: AppTheme.txtSecondary; wrapMode: Text.WordWrap; elide: Text.ElideNone }
                }
            }
        }
    }
    LabWhyInline { objectName: "whyAccounts"; lead: "Why these accounts"; text: step.config.whyAccounts }
    Column {
        objectName: "topicGroups"
        visible: step.config.topicGroups.length > 0
        width: parent.width
        Repeater {
            model: step.config.topicGroups
            delegate: Column {
                id: topicGroup
                required property var modelData
                objectName: "topicGroup"
                width: parent.width
                Item { width: 1; height: 28 }
                AppText { objectName: "groupLabel"; text: topicGroup.modelData.label; size: 11; weight: Font.Bold; letterSpacing: 1.0; color: AppTheme.txtSecondary }
                Item { width: 1; height: 12 }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater { model: topicGroup.modelData.chips; delegate: LabRatifyChip { required property var modelData; chip: modelData } }
                }
            }
        }
        LabWhyInline { objectName: "whyTopics"; lead: "Why these topics"; text: step.config.whyTopics }
    }

    LabRatifyDivider {}
    LabRatifySectionLabel { objectName: "cadenceLabel"; icon: "assets/icons/ui_calendar.svg"; label: "How often I will check" }
    Item { width: 1; height: 16 }
    AppText { objectName: "ratifyCadence"; width: parent.width; text: step.config.cadence; size: 14; lineHeightFactor: 1.55; color: AppTheme.txtSecondary; wrapMode: Text.WordWrap; elide: Text.ElideNone }

    LabRatifyDivider {}
    LabRatifySectionLabel { objectName: "actionsLabel"; icon: "assets/icons/ui_check.svg"; label: "What I will do" }
    Item { width: 1; height: 16 }
    Column {
        objectName: "ratifyActions"
        width: parent.width
        spacing: 12
        Repeater {
            model: step.config.actions
            delegate: Item {
                id: actionRow
                required property var modelData
                objectName: "ratifyAction"
                width: parent.width
                height: actionColumn.implicitHeight
                Rectangle { y: 5; width: 5; height: 5; radius: 2.5; color: AppTheme.withAlpha("#D97548", 0.65) }
                Column {
                    id: actionColumn
                    x: 17
                    width: parent.width - 17
                    spacing: 2
                    AppText { objectName: "actionLabel"; text: actionRow.modelData.label; size: 10; weight: Font.Bold; letterSpacing: 1.0; color: "#B85C2E" }
                    AppText { objectName: "actionText"; width: parent.width; text: actionRow.modelData.text; size: 14; lineHeightFactor: 1.5; color: AppTheme.txtSecondary; wrapMode: Text.WordWrap; elide: Text.ElideNone }
                }
            }
        }
    }

    Column {
        objectName: "reportsSection"
        visible: step.config.reports.length > 0
        width: parent.width
        LabRatifyDivider {}
        LabRatifySectionLabel { icon: "assets/icons/ui_document.svg"; label: "Reports I will write for you" }
        Item { width: 1; height: 16 }
        Column {
            width: parent.width
            spacing: 16
            Repeater {
                model: step.config.reports
                delegate: Item {
                    id: reportRow
                    required property var modelData
                    objectName: "reportRow"
                    width: parent.width
                    height: reportColumn.implicitHeight + 32
                    Rectangle {
                        anchors.fill: parent
                        radius: 14
                        color: AppTheme.isDark ? Qt.rgba(1, 1, 1, 0.04) : Qt.rgba(1, 1, 1, 0.5)
                        border.width: 0.6
                        border.color: AppTheme.withAlpha("#D97548", 0.18)
                    }
                    Rectangle {
                        id: reportTile
                        x: 16
                        y: 16
                        width: 36
                        height: 36
                        radius: 10
                        color: AppTheme.withAlpha("#D97548", 0.12)
                        SvgIcon {
                            anchors.centerIn: parent
                            width: 18
                            height: 18
                            source: reportRow.modelData.kind === "mentionsDossier" ? "assets/icons/mentions.svg" : "assets/icons/audit.svg"
                            color: "#B85C2E"
                        }
                    }
                    Column {
                        id: reportColumn
                        x: reportTile.x + reportTile.width + 12
                        y: 16
                        width: parent.width - x - 16
                        spacing: 4
                        Item {
                            width: parent.width
                            height: Math.max(reportTitle.implicitHeight, tagPill.height)
                            AppText { id: reportTitle; objectName: "reportTitle"; anchors.verticalCenter: parent.verticalCenter; width: parent.width - tagPill.width - 8; text: reportRow.modelData.title; size: 14; weight: Font.Bold; color: AppTheme.txtPrimary }
                            Rectangle {
                                id: tagPill
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                width: tagText.implicitWidth + 14
                                height: tagText.implicitHeight + 6
                                radius: height / 2
                                color: AppTheme.withAlpha("#D97548", 0.10)
                                border.width: AppTheme.hairline
                                border.color: AppTheme.withAlpha("#D97548", 0.22)
                                AppText { id: tagText; objectName: "reportTag"; anchors.centerIn: parent; text: reportRow.modelData.tag; size: 10; weight: Font.Bold; color: "#B85C2E" }
                            }
                        }
                        AppText { width: parent.width; text: reportRow.modelData.description; size: 13; lineHeightFactor: 1.5; color: AppTheme.txtSecondary; wrapMode: Text.WordWrap; elide: Text.ElideNone }
                    }
                }
            }
        }
    }

    LabRatifyDivider {}
    LabRatifySectionLabel { objectName: "whyItWorksLabel"; icon: "assets/icons/ui_lightbulb_outline.svg"; label: "Why I think this will work" }
    Item { width: 1; height: 16 }
    AppText { objectName: "whyItWorks"; width: parent.width; text: step.config.whyItWorks; size: 14; lineHeightFactor: 1.55; color: AppTheme.txtSecondary; wrapMode: Text.WordWrap; elide: Text.ElideNone }
    Item { width: 1; height: 32 }
    Item {
        width: parent.width
        height: lockIn.height
        Row {
            anchors.right: parent.right
            spacing: 12
            TextActionButton {
                objectName: "tweakButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Tweak something"
                textStyle: "labelLarge"
                textWeight: 600
                textColor: AppTheme.txtSecondary
            }
            PrimaryButton { id: lockIn; objectName: "lockInButton"; text: "Lock it in"; buttonHeight: 48 }
        }
    }
}
