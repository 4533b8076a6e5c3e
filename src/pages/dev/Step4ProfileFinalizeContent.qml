import QtQuick
import App.Core
import App.Theme
import App.Views.Dev

// The lab's profile step: the profile drawn up for the persona as prefilled fields. Every control
// takes a tap and does nothing; the mode changes only the title and the lead.
LabStepCard {
    id: step
    objectName: "step4Profile"
    property var persona: ({})
    property string mode: "fresh"
    readonly property var profile: LabFixtures.profileFor(persona)

    component SectionHeader: Row {
        property string icon
        property string title
        spacing: 8
        SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18; source: parent.icon; color: AppTheme.txtSecondary }
        AppText { anchors.verticalCenter: parent.verticalCenter; text: parent.title; size: 17; weight: Font.Bold; color: AppTheme.txtPrimary }
    }
    component FieldBox: Rectangle {
        radius: 12
        color: AppTheme.isDark ? Qt.rgba(1, 1, 1, 0.04) : Qt.rgba(1, 1, 1, 0.5)
        border.width: AppTheme.hairline
        border.color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.12)
    }

    LabStepHead {
        eyebrow: "Step 5 of 9"
        title: step.mode === "reonboarding" ? "Here's who you've been telling me you are." : "Here's who I think you are."
        lead: step.mode === "reonboarding" ? "I've been listening. Want to update anything before we move on?"
                                           : "I built this from what you told me plus what I read. Tweak anything that's off before we set up your goals."
    }
    SectionHeader { icon: "assets/icons/ui_mic.svg"; title: "Voice" }
    Item { width: 1; height: 12 }
    LabPrefilledField { objectName: "toneField"; width: parent.width; label: "Tone"; value: step.profile.tone; note: "how your sentences land" }
    Item { width: 1; height: 12 }
    FieldBox {
        objectName: "sampleField"
        width: parent.width
        height: sampleColumn.implicitHeight + 24
        Column {
            id: sampleColumn
            x: 16
            y: 12
            width: parent.width - 32 - 28
            spacing: 4
            AppText { text: "Sample composition"; size: 12; weight: Font.Bold; letterSpacing: 0.8; color: "#B85C2E" }
            AppText { objectName: "sampleText"; width: parent.width; text: step.profile.sample; size: 15; weight: Font.Medium; italic: true; color: AppTheme.txtPrimary; wrapMode: Text.WordWrap; elide: Text.ElideNone }
            AppText { width: parent.width; text: "a short draft in your voice — tweak any word and I'll learn from it"; size: 12; weight: Font.Normal; italic: true; color: AppTheme.txtTertiary; wrapMode: Text.WordWrap; elide: Text.ElideNone }
        }
        LabEditMark { anchors.right: parent.right; anchors.rightMargin: 16; y: 12; Accessible.name: "Edit sample composition" }
    }
    Item { width: 1; height: 28 }
    SectionHeader { icon: "assets/icons/ui_eye.svg"; title: "How you show up" }
    Item { width: 1; height: 12 }
    LabPrefilledField { objectName: "positionField"; width: parent.width; label: "Position"; value: step.profile.position; note: "the one-sentence \"what you are\"" }
    Item { width: 1; height: 12 }
    LabPrefilledField { objectName: "oneLineField"; width: parent.width; label: "One-line"; value: step.profile.oneLine; note: "how you would introduce yourself in a room" }
    Item { width: 1; height: 12 }
    FieldBox {
        objectName: "pillarsBlock"
        width: parent.width
        height: pillarsColumn.implicitHeight + 24
        Column {
            id: pillarsColumn
            x: 16
            y: 12
            width: parent.width - 32
            Item {
                width: parent.width
                height: 18
                AppText { anchors.verticalCenter: parent.verticalCenter; text: "Themes you lean on"; textStyle: "labelSmall" }
                LabEditMark { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; Accessible.name: "Edit themes" }
            }
            Item { width: 1; height: 8 }
            Flow {
                objectName: "pillarChips"
                width: parent.width
                spacing: 8
                Repeater {
                    model: step.profile.pillars
                    delegate: LabTappable {
                        required property string modelData
                        required property int index
                        objectName: "pillar" + index
                        Accessible.name: modelData
                        implicitWidth: pillarRow.implicitWidth + 20
                        implicitHeight: 28
                        ringRadius: height / 2
                        Rectangle {
                            anchors.fill: parent
                            radius: height / 2
                            color: AppTheme.withAlpha("#D97548", 0.07)
                            border.width: AppTheme.hairline
                            border.color: AppTheme.withAlpha("#D97548", 0.18)
                        }
                        Row {
                            id: pillarRow
                            anchors.centerIn: parent
                            spacing: 6
                            AppText { objectName: "pillarLabel"; anchors.verticalCenter: parent.verticalCenter; text: modelData; size: 12; weight: Font.DemiBold; color: "#B85C2E" }
                            SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 12; height: 12; source: "assets/icons/ui_close.svg"; color: AppTheme.withAlpha("#B85C2E", 0.6) }
                        }
                    }
                }
                LabTappable {
                    objectName: "addPillarChip"
                    Accessible.name: "add"
                    implicitWidth: addRow.implicitWidth + 20
                    implicitHeight: 28
                    ringRadius: height / 2
                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: "transparent"
                        border.width: 0.6
                        border.color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.30)
                    }
                    Row {
                        id: addRow
                        anchors.centerIn: parent
                        spacing: 4
                        SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 12; height: 12; source: "assets/icons/ui_plus.svg"; color: AppTheme.txtSecondary }
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: "add"; size: 12; weight: Font.DemiBold; color: AppTheme.txtSecondary }
                    }
                }
            }
            Item { width: 1; height: 6 }
            AppText { width: parent.width; text: "tap to remove · \"+ add\" to introduce a new one"; size: 12; weight: Font.Normal; italic: true; color: AppTheme.txtTertiary; wrapMode: Text.WordWrap; elide: Text.ElideNone }
        }
    }
    Item { width: 1; height: 28 }
    SectionHeader { icon: "assets/icons/ui_person.svg"; title: "Who you are" }
    Item { width: 1; height: 12 }
    LabPrefilledField { objectName: "shapeField"; width: parent.width; label: "Shape"; value: step.profile.shape; note: "category + stage + any sub-state I should remember" }
    Item { width: 1; height: 28 }
    SectionHeader { icon: "assets/icons/ui_calendar.svg"; title: "Cadence" }
    Item { width: 1; height: 12 }
    LabPrefilledField { objectName: "planField"; width: parent.width; label: "Current plan"; value: step.profile.currentPlan; note: "switch any time from your profile" }
    Item { width: 1; height: 32 }
    LabContinueRow { label: "Looks right — continue"; secondaryLabel: "Update something" }
}
