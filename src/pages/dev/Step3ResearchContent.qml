import QtQuick
import App.Core
import App.Theme
import App.Views.Dev

// The lab's research step: "Running" lists what the assistant reads and drafts, "Findings ready"
// the notes it carries forward; the user flips the two by hand and nothing changes status. A new
// persona or mode keeps the view shown.
LabStepCard {
    id: step
    objectName: "step3Research"
    property var persona: ({})
    property string mode: "fresh"
    property string view: "running"
    readonly property bool isRefresh: mode === "reonboarding"
    readonly property var substeps: LabFixtures.substepsFor(persona.id || "", mode)
    readonly property var findings: LabFixtures.findingsFor(persona.id || "")

    Item {
        width: parent.width
        height: viewToggle.implicitHeight
        LabSegmentToggle {
            id: viewToggle
            objectName: "researchViewToggle"
            anchors.horizontalCenter: parent.horizontalCenter
            current: step.view
            segments: [
                { value: "running", label: "Running", icon: "assets/icons/activity.svg" },
                { value: "findings", label: "Findings ready", icon: "assets/icons/ui_bulb.svg" }
            ]
            onChosen: (value) => step.view = value
        }
    }
    Item { width: 1; height: 24 }

    // Running.
    Column {
        objectName: "runningView"
        visible: step.view === "running"
        width: parent.width
        LabStepHead {
            eyebrow: "Step 4 of 9"
            title: step.isRefresh ? "Refreshing what I know about you." : "I'm getting to know you."
            lead: step.isRefresh ? "I'm catching up on what's changed since we last spoke. Here's what I'm looking at right now."
                                 : "I am reading the places you already show up so I can understand your voice, your themes, and how others see you. Here's what I'm looking at right now."
        }
        LabSectionEyebrow { width: parent.width; text: "What I'm reading" }
        Item { width: 1; height: 12 }
        Column {
            width: parent.width
            spacing: 8
            Repeater {
                model: step.view === "running" ? step.substeps : []
                delegate: LabSubstepRow {
                    required property var modelData
                    required property int index
                    objectName: "substep" + index
                    width: parent.width
                    substep: modelData
                }
            }
        }
        Item { width: 1; height: 32 }
        // What happens next; not tappable.
        Rectangle {
            objectName: "expectationRow"
            width: parent.width
            height: expectation.implicitHeight + 24
            radius: 12
            color: AppTheme.withAlpha("#D97548", 0.06)
            SvgIcon { id: clock; x: 16; anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; source: "assets/icons/ui_clock.svg"; color: "#B85C2E" }
            AppText {
                id: expectation
                x: clock.x + 14 + 8
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - x - 16 - 18
                textFormat: Text.StyledText
                text: "<b>This usually takes 30-90 seconds. </b><font color=\"" + AppTheme.txtSecondary + "\">While I work, here's what I'll do with it</font>"
                size: 13
                weight: Font.Medium
                color: AppTheme.txtPrimary
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
            }
            SvgIcon { anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; source: "assets/icons/arrow_right.svg"; color: "#B85C2E" }
        }
    }

    // Findings ready.
    Column {
        objectName: "findingsView"
        visible: step.view === "findings"
        width: parent.width
        LabStepHead {
            eyebrow: "Step 4 of 9 · Findings"
            title: step.isRefresh ? "Here's what I refreshed about you." : "Here's what I learned about you."
            lead: step.isRefresh ? "I'll carry these notes forward. Edit anything that's off — they shape how I act for you."
                                 : "I'll carry these notes everywhere I go for you. Edit anything that's off — they shape how I act on your behalf."
        }
        LabSectionEyebrow { width: parent.width; text: "What I'm carrying forward" }
        Item { width: 1; height: 12 }
        Column {
            width: parent.width
            spacing: 12
            Repeater {
                model: step.view === "findings" ? step.findings : []
                delegate: Item {
                    id: finding
                    required property var modelData
                    required property int index
                    objectName: "finding" + index
                    width: parent.width
                    height: noteColumn.implicitHeight + 32
                    Rectangle {
                        anchors.fill: parent
                        radius: 14
                        color: AppTheme.isDark ? Qt.rgba(1, 1, 1, 0.04) : Qt.rgba(1, 1, 1, 0.5)
                        border.width: 0.6
                        border.color: AppTheme.withAlpha("#D97548", 0.18)
                    }
                    Column {
                        id: noteColumn
                        x: 16
                        y: 16
                        width: parent.width - 32 - 28
                        spacing: 6
                        AppText { objectName: "findingEyebrow"; width: parent.width; text: finding.modelData.eyebrow; size: 11; weight: Font.Bold; letterSpacing: 1.2; color: "#B85C2E" }
                        AppText { objectName: "findingTitle"; width: parent.width; text: finding.modelData.title; size: 15; weight: Font.Bold; color: AppTheme.txtPrimary; wrapMode: Text.WordWrap; elide: Text.ElideNone }
                        AppText { width: parent.width; text: finding.modelData.body; size: 13; weight: Font.Normal; lineHeightFactor: 1.55; color: AppTheme.txtSecondary; wrapMode: Text.WordWrap; elide: Text.ElideNone }
                    }
                    LabEditMark { anchors.right: parent.right; anchors.rightMargin: 16; y: 16; Accessible.name: "Edit " + finding.modelData.eyebrow }
                }
            }
        }
        Item { width: 1; height: 32 }
        Item {
            width: parent.width
            height: 48
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                LabTappable {
                    objectName: "tweakLink"
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: tweak.implicitWidth + 24
                    implicitHeight: tweak.implicitHeight + 24
                    Accessible.name: tweak.text
                    AppText { id: tweak; anchors.centerIn: parent; text: "Tweak something"; size: 14; weight: Font.DemiBold; color: AppTheme.txtSecondary }
                }
                LabTappable {
                    id: continueButton
                    objectName: "continueButton"
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: continueLabel.implicitWidth + 48
                    implicitHeight: 48
                    Accessible.name: continueLabel.text
                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: "#D97548" }
                            GradientStop { position: 1; color: "#B85C2E" }
                        }
                    }
                    AppText { id: continueLabel; anchors.centerIn: parent; text: "Looks right — continue"; size: 16; weight: Font.DemiBold; letterSpacing: 0.2; color: "white" }
                }
            }
        }
    }
}
