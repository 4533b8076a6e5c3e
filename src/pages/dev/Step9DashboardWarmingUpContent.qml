import QtQuick
import App.Core
import App.Theme
import App.Views.Dev

// The lab's dashboard step: just after the plan is locked in, either "Warming up" (a still preview
// of what is coming) or "Report landed" (the persona's first daily report), switched by hand.
// Nothing on it moves by itself and its links do nothing.
LabStepCard {
    id: step
    objectName: "dashboardStep"
    property var persona: ({})
    property string mode: "reonboarding"
    readonly property string personaId: persona && persona.id ? persona.id : ""
    // "warmingUp" or "reportLanded"; kept across a change of persona or mode.
    property string dashboardState: "warmingUp"
    readonly property var report: LabLaterStepFixtures.reportContent(personaId)
    readonly property var landed: LabLaterStepFixtures.reportLandedTexts(mode)

    Item {
        width: parent.width
        height: Math.max(eyebrow.implicitHeight, toggle.implicitHeight)
        LabEyebrow {
            id: eyebrow
            objectName: "stepEyebrow"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - toggle.width - 12
            text: "JUST AFTER YOU LOCKED IT IN"
        }
        LabStateToggle {
            id: toggle
            objectName: "dashboardStateToggle"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: implicitWidth
            height: implicitHeight
            current: step.dashboardState
            segments: [{ value: "warmingUp", label: "Warming up", icon: "assets/icons/ui_clock.svg" },
                       { value: "reportLanded", label: "Report landed", icon: "assets/icons/ui_sparkles.svg" }]
            onChosen: (value) => step.dashboardState = value
        }
    }
    Item { width: 1; height: 20 }

    // ---- warming up
    Column {
        objectName: "warmingUpSurface"
        visible: step.dashboardState === "warmingUp"
        width: parent.width
        Row {
            width: parent.width
            spacing: 12
            LabGradientAvatar { }
            Column {
                width: parent.width - 44
                spacing: 6
                AppText { objectName: "warmingUpTitle"; width: parent.width; text: LabLaterStepFixtures.warmingUpTitle; size: 24; weight: Font.Bold; lineHeightFactor: 1.25; color: AppTheme.txtPrimary; wrapMode: Text.WordWrap; elide: Text.ElideNone }
                AppText { width: parent.width; text: "I'm reading what you connected. The first 24-hour report typically lands in 30-90 seconds."; size: 14; lineHeightFactor: 1.5; color: AppTheme.txtSecondary; wrapMode: Text.WordWrap; elide: Text.ElideNone }
            }
        }
        Item { width: 1; height: 20 }
        Item {
            objectName: "warmingBand"
            width: parent.width
            height: 6
            Rectangle { anchors.fill: parent; radius: 3; color: AppTheme.withAlpha("#D97548", 0.10) }
            Rectangle {
                objectName: "warmingBar"
                width: parent.width * 0.4
                height: 6
                radius: 3
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#D97548" }
                    GradientStop { position: 1; color: "#B85C2E" }
                }
            }
        }
        Item { width: 1; height: 32 }
        LabSectionEyebrow { width: parent.width; text: "WHILE YOU WAIT" }
        Item { width: 1; height: 12 }
        AppText { width: parent.width; text: "Here's how I'll show up for you each morning:"; size: 14; color: AppTheme.txtSecondary; wrapMode: Text.WordWrap; elide: Text.ElideNone }
        Item { width: 1; height: 16 }
        Column {
            width: parent.width
            spacing: 8
            Repeater {
                model: ["I read the rooms you can't be in, and flag what matters before you ask.",
                        "I draft responses in your voice \u2014 you review before they go out.",
                        "I keep a daily report stack so you always know what you missed."]
                delegate: Item {
                    required property string modelData
                    objectName: "whileYouWaitRow"
                    width: parent.width
                    height: waitText.implicitHeight + 24
                    Rectangle {
                        anchors.fill: parent
                        radius: 12
                        color: AppTheme.isDark ? Qt.rgba(1, 1, 1, 0.04) : Qt.rgba(1, 1, 1, 0.5)
                        border.width: AppTheme.hairline
                        border.color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.12)
                    }
                    Rectangle { x: 14; anchors.verticalCenter: parent.verticalCenter; width: 6; height: 6; radius: 3; color: AppTheme.withAlpha("#D97548", 0.55) }
                    AppText { id: waitText; x: 32; anchors.verticalCenter: parent.verticalCenter; width: parent.width - 46; text: modelData; size: 14; color: AppTheme.txtSecondary; wrapMode: Text.WordWrap; elide: Text.ElideNone }
                }
            }
        }
        Item { width: 1; height: 32 }
        LabSectionEyebrow { width: parent.width; text: "WHAT'S COMING NEXT" }
        Item { width: 1; height: 12 }
        Column {
            width: parent.width
            spacing: 8
            Repeater {
                model: [{ title: "Yesterday Report", icon: "assets/icons/ui_document.svg" },
                        { title: "Draft for your review", icon: "assets/icons/ui_approval.svg" },
                        { title: "Things I'm watching", icon: "assets/icons/ui_search.svg" }]
                delegate: Item {
                    id: ghost
                    required property var modelData
                    objectName: "ghostCard"
                    width: parent.width
                    height: ghostColumn.implicitHeight + 24
                    Rectangle { anchors.fill: parent; radius: 12; color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.05); border.width: AppTheme.hairline; border.color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.10) }
                    Rectangle {
                        id: ghostTile
                        x: 12
                        y: 12
                        width: 28
                        height: 28
                        radius: 8
                        color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.10)
                        SvgIcon { anchors.centerIn: parent; width: 14; height: 14; source: ghost.modelData.icon; color: AppTheme.txtTertiary }
                    }
                    Column {
                        id: ghostColumn
                        x: ghostTile.x + ghostTile.width + 12
                        y: 12
                        width: parent.width - x - 12
                        AppText { text: ghost.modelData.title; size: 12; weight: Font.DemiBold; color: AppTheme.txtTertiary }
                        Item { width: 1; height: 6 }
                        Rectangle { width: parent.width * 0.7; height: 6; radius: 3; color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.14) }
                        Item { width: 1; height: 4 }
                        Rectangle { width: parent.width * 0.4; height: 6; radius: 3; color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.14) }
                    }
                }
            }
        }
    }

    // ---- report landed
    Column {
        objectName: "reportLandedSurface"
        visible: step.dashboardState === "reportLanded"
        width: parent.width
        Row {
            width: parent.width
            spacing: 12
            LabGradientAvatar { showBadge: true }
            Column {
                width: parent.width - 44
                spacing: 6
                AppText { objectName: "reportTitle"; width: parent.width; text: step.landed.title; size: 24; weight: Font.Bold; lineHeightFactor: 1.25; color: AppTheme.txtPrimary; wrapMode: Text.WordWrap; elide: Text.ElideNone }
                AppText { objectName: "reportLead"; width: parent.width; text: step.landed.lead; size: 14; lineHeightFactor: 1.5; color: AppTheme.txtSecondary; wrapMode: Text.WordWrap; elide: Text.ElideNone }
            }
        }
        Item { width: 1; height: 24 }
        // The yesterday report card.
        Item {
            objectName: "yesterdayReportCard"
            width: parent.width
            height: reportHeader.height + reportBody.implicitHeight + 36
            ElegantShadow {
                target: reportSurface
                radius: 14
                shadows: AppTheme.isDark ? [] : [{ color: Qt.rgba(0, 0, 0, 0.04), dx: 0, dy: 2, blur: 10, spread: 0 }]
            }
            Rectangle {
                id: reportSurface
                anchors.fill: parent
                radius: 14
                color: AppTheme.isDark ? Qt.rgba(1, 1, 1, 0.05) : Qt.rgba(1, 1, 1, 0.6)
                border.width: 0.8
                border.color: AppTheme.withAlpha("#D97548", 0.18)
                clip: true
                // The band across the top: only its top corners are round (a taller rounded box, cut).
                Item {
                    id: reportHeader
                    width: parent.width
                    height: 38
                    clip: true
                    Rectangle { width: parent.width; height: parent.height + 14; radius: 14; color: AppTheme.withAlpha("#D97548", 0.08) }
                    Row {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; source: "assets/icons/ui_calendar.svg"; color: "#B85C2E" }
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: "YESTERDAY \u00B7 Fri \u00B7 Jun 27"; size: 11; weight: Font.Bold; letterSpacing: 1.0; color: "#B85C2E" }
                    }
                    Rectangle {
                        objectName: "firstReportBadge"
                        visible: step.landed.first
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: firstText.implicitWidth + 12
                        height: firstText.implicitHeight + 4
                        radius: 4
                        color: AppTheme.withAlpha("#D97548", 0.18)
                        AppText { id: firstText; anchors.centerIn: parent; text: "FIRST REPORT"; size: 9; weight: Font.Bold; letterSpacing: 0.6; color: "#B85C2E" }
                    }
                }
                Column {
                    id: reportBody
                    x: 20
                    y: reportHeader.height + 16
                    width: parent.width - 40
                    spacing: 16
                    Repeater {
                        model: step.report.subjects
                        delegate: Column {
                            id: subject
                            required property var modelData
                            objectName: "reportSubject"
                            width: parent.width
                            spacing: 8
                            Row {
                                width: parent.width
                                spacing: 8
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 22
                                    height: 22
                                    radius: 6
                                    color: AppTheme.withAlpha("#D97548", 0.10)
                                    SvgIcon {
                                        objectName: "subjectIcon"
                                        anchors.centerIn: parent
                                        width: subject.modelData.iconIsAsset ? 14 : 12
                                        height: width
                                        source: subject.modelData.icon
                                        color: AppTheme.withAlpha("#B85C2E", 0.85)
                                    }
                                }
                                AppText { objectName: "subjectTitle"; anchors.verticalCenter: parent.verticalCenter; width: parent.width - 30; text: subject.modelData.title; size: 15; weight: Font.Bold; color: AppTheme.txtPrimary }
                            }
                            Column {
                                width: parent.width
                                spacing: 6
                                Repeater {
                                    model: subject.modelData.lines
                                    delegate: Item {
                                        required property string modelData
                                        objectName: "observationLine"
                                        width: parent.width
                                        height: lineText.implicitHeight
                                        Rectangle { y: 7; width: 4; height: 4; radius: 2; color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.55) }
                                        AppText { id: lineText; x: 12; width: parent.width - 12; text: modelData; size: 13; lineHeightFactor: 1.45; color: AppTheme.txtSecondary; wrapMode: Text.WordWrap; elide: Text.ElideNone }
                                    }
                                }
                            }
                        }
                    }
                    // The drafted response.
                    Item {
                        objectName: "draftReviewRow"
                        width: parent.width
                        height: Math.max(28, draftText.implicitHeight) + 24
                        Rectangle { anchors.fill: parent; radius: 12; color: AppTheme.withAlpha("#D97548", 0.06); border.width: 0.6; border.color: AppTheme.withAlpha("#D97548", 0.20) }
                        Rectangle {
                            id: draftTile
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            width: 28
                            height: 28
                            radius: 8
                            color: AppTheme.withAlpha("#D97548", 0.14)
                            SvgIcon { anchors.centerIn: parent; width: 14; height: 14; source: "assets/icons/ui_approval.svg"; color: "#B85C2E" }
                        }
                        AppText {
                            id: draftText
                            objectName: "draftText"
                            x: draftTile.x + draftTile.width + 12
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - x - 12 - reviewLink.width - 12
                            text: step.report.draft
                            size: 13
                            weight: Font.Medium
                            lineHeightFactor: 1.45
                            color: AppTheme.txtPrimary
                            wrapMode: Text.WordWrap
                            elide: Text.ElideNone
                        }
                        LabTappable {
                            id: reviewLink
                            objectName: "reviewLink"
                            Accessible.name: "Review"
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            width: reviewRow.implicitWidth
                            height: reviewRow.implicitHeight + 4
                            Row {
                                id: reviewRow
                                anchors.centerIn: parent
                                spacing: 4
                                AppText { anchors.verticalCenter: parent.verticalCenter; text: "Review"; size: 12; weight: Font.Bold; color: "#B85C2E" }
                                SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 12; height: 12; source: "assets/icons/arrow_right.svg"; color: "#B85C2E" }
                            }
                        }
                    }
                }
            }
        }
        Item { width: 1; height: 16 }
        Row {
            width: parent.width
            spacing: 8
            SvgIcon { y: 2; width: 13; height: 13; source: "assets/icons/sun.svg"; color: AppTheme.txtTertiary }
            AppText {
                objectName: "morningFooter"
                width: parent.width - 21
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
                textFormat: Text.StyledText
                size: 12
                color: AppTheme.txtTertiary
                // The lab's own constants, never text from outside. The underlined words are no link.
                text: step.landed.footer + " <u><b><font color=\"#B85C2E\">Manage what I'm watching</font></b></u>."
            }
        }
    }
}
