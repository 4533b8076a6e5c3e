import QtQuick
import App.Core
import App.Theme
import App.Views.Dev

// The lab's strategize step: the composing screen (captions rotating every 3.5 s, a pulsing
// progress band) or one of the persona's strategist question cards, picked by the phase chips.
// Nothing is composed and nothing moves the phase on by itself.
LabStepCard {
    id: step
    objectName: "strategizeStep"
    property var persona: ({})
    property string mode: "reonboarding"
    readonly property string personaId: persona && persona.id ? persona.id : ""
    readonly property var questions: LabLaterStepFixtures.questionsFor(personaId)
    readonly property string goalName: LabLaterStepFixtures.currentGoalName(personaId)
    readonly property alias composingState: composing
    readonly property var captions: LabLaterStepFixtures.composingCaptions

    // The phase and the caption outlive a change of persona or mode: the frame keeps this object.
    LabComposingState { id: composing; questionCount: step.questions.length }

    LabEyebrow { objectName: "stepEyebrow"; width: parent.width; text: "Step 8 of 10" }
    Item { width: 1; height: 16 }

    Flow {
        objectName: "phasePicker"
        width: parent.width
        spacing: 8
        Repeater {
            // "Composing", then one chip per question of the persona's list.
            model: 1 + step.questions.length
            delegate: LabTappable {
                id: chip
                required property int index
                readonly property var modelData: index === 0 ? { label: "Composing", icon: "assets/icons/ui_sparkles.svg" }
                                                             : { label: "Q" + index, icon: "assets/icons/faq.svg" }
                readonly property bool selected: composing.phase === index
                objectName: "phaseChip-" + index
                Accessible.name: modelData.label
                Accessible.checked: selected
                width: chipRow.implicitWidth + 24
                height: 30
                ringRadius: height / 2
                onTapped: composing.selectPhase(index)
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: chip.selected ? AppTheme.withAlpha("#D97548", 0.12) : AppTheme.bgCard
                    border.width: 0.6
                    border.color: chip.selected ? AppTheme.withAlpha("#D97548", 0.40) : AppTheme.withAlpha(AppTheme.txtTertiary, 0.18)
                    Behavior on color { ColorAnimation { duration: 180 } }
                }
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 6
                    SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; source: chip.modelData.icon; color: chip.selected ? "#B85C2E" : AppTheme.txtSecondary }
                    AppText { objectName: "phaseChipLabel"; anchors.verticalCenter: parent.verticalCenter; text: chip.modelData.label; size: 12; weight: chip.selected ? Font.Bold : Font.Medium; color: chip.selected ? "#B85C2E" : AppTheme.txtSecondary }
                }
            }
        }
    }
    Item { width: 1; height: 24 }

    // ---- the composing screen
    Column {
        id: composingBody
        objectName: "composingBody"
        visible: composing.phase === 0
        width: parent.width
        Row {
            width: parent.width
            spacing: 12
            LabSparklesAvatar { anchors.verticalCenter: parent.verticalCenter }
            AppText {
                objectName: "composingTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 44
                text: LabLaterStepFixtures.composingTitle
                size: 28
                weight: Font.Bold
                letterSpacing: -0.4
                lineHeightFactor: 1.2
                color: AppTheme.txtPrimary
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
            }
        }
        Item { width: 1; height: 12 }
        AppText {
            objectName: "composingLead"
            width: parent.width
            text: LabLaterStepFixtures.composingLead(step.mode)
            size: 15
            lineHeightFactor: 1.55
            color: AppTheme.txtSecondary
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }
        Item { width: 1; height: 8 }
        AppText {
            width: parent.width
            text: "This usually takes 30-60 seconds. I'll pause for a question or two along the way if I need your call."
            size: 13
            italic: true
            color: AppTheme.txtTertiary
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }
        Item { width: 1; height: 24 }
        Item {
            width: parent.width
            height: goalRow.implicitHeight
            Row {
                id: goalRow
                spacing: 6
                SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; source: "assets/icons/target.svg"; color: "#B85C2E" }
                AppText { anchors.verticalCenter: parent.verticalCenter; text: "Goal 1 of 2"; size: 12; weight: Font.Bold; letterSpacing: 0.8; color: "#B85C2E" }
            }
            AppText { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: "composing\u2026"; size: 12; italic: true; color: AppTheme.txtTertiary }
        }
        Item { width: 1; height: 10 }
        // The band: 60 % along, its colour and glow pulsing between the dark accent and the accent.
        Item {
            id: band
            objectName: "pulsingBand"
            property real progress: 0.6
            property real pulse
            width: parent.width
            height: 6
            SequentialAnimation on pulse {
                objectName: "pulseAnimation"
                loops: Animation.Infinite
                running: composingBody.visible
                NumberAnimation { from: 0.55; to: 1.0; duration: 1400; easing.type: Easing.InOutCubic }
                NumberAnimation { from: 1.0; to: 0.55; duration: 1400; easing.type: Easing.InOutCubic }
            }
            Rectangle { anchors.fill: parent; radius: 8; color: AppTheme.withAlpha("#D97548", 0.10) }
            Rectangle {
                y: 1
                width: bar.width
                height: 6
                radius: 8
                color: AppTheme.withAlpha("#D97548", band.pulse * 0.18)
                visible: bar.width > 0
            }
            Rectangle {
                id: bar
                objectName: "pulseBar"
                width: band.width * Math.max(0, Math.min(1, band.progress))
                height: 6
                radius: 8
                // From the dark accent (pulse 0) to the accent (pulse 1).
                color: Qt.rgba((0xB8 + (0xD9 - 0xB8) * band.pulse) / 255, (0x5C + (0x75 - 0x5C) * band.pulse) / 255,
                               (0x2E + (0x48 - 0x2E) * band.pulse) / 255, 1)
            }
        }
        Item { width: 1; height: 14 }
        AppText {
            objectName: "workingOn"
            width: parent.width
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            textFormat: Text.StyledText
            size: 13
            color: AppTheme.txtSecondary
            // The goal names are the lab's own constants, never text from outside.
            text: "Right now: working on <b><font color=\"" + AppTheme.txtPrimary + "\">" + step.goalName + "</font></b>"
        }
        Item { width: 1; height: 20 }
        // The rotating illustration: the new caption slides up into place as the old one slides away.
        Item {
            id: illustration
            objectName: "rotatingIllustration"
            property int shownIndex: 0
            property bool slotA: true
            readonly property string caption: step.captions[shownIndex] || ""
            width: parent.width
            height: Math.max(72, Math.max(boxA.implicitHeight, boxB.implicitHeight))
            clip: true
            Connections {
                target: composing
                function onIllustrationChanged() {
                    const incoming = illustration.slotA ? boxB : boxA
                    const outgoing = illustration.slotA ? boxA : boxB
                    incoming.index = composing.illustrationIndex
                    illustration.shownIndex = composing.illustrationIndex
                    illustration.slotA = !illustration.slotA
                    swap.incoming = incoming
                    swap.outgoing = outgoing
                    swap.restart()
                }
            }
            ParallelAnimation {
                id: swap
                property Item incoming
                property Item outgoing
                NumberAnimation { target: swap.incoming; property: "opacity"; from: 0; to: 1; duration: 320; easing.type: Easing.OutCubic }
                NumberAnimation { target: swap.incoming; property: "y"; from: illustration.height * 0.05; to: 0; duration: 320; easing.type: Easing.OutCubic }
                NumberAnimation { target: swap.outgoing; property: "opacity"; to: 0; duration: 320; easing.type: Easing.InCubic }
                NumberAnimation { target: swap.outgoing; property: "y"; to: illustration.height * 0.05; duration: 320; easing.type: Easing.InCubic }
            }
            LabIllustrationBox { id: boxA; objectName: "illustrationA"; width: parent.width; index: 0; captions: step.captions }
            LabIllustrationBox { id: boxB; objectName: "illustrationB"; width: parent.width; index: 0; captions: step.captions; opacity: 0 }
        }
        Item { width: 1; height: 12 }
        Row {
            objectName: "illustrationDots"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            Repeater {
                model: 6
                delegate: Rectangle {
                    required property int index
                    readonly property bool active: index === composing.illustrationIndex
                    objectName: "illustrationDot-" + index
                    width: active ? 16 : 5
                    height: 5
                    radius: 2.5
                    color: "#D97548"
                    opacity: active ? 0.85 : 0.22
                    Behavior on width { NumberAnimation { duration: 280; easing.type: Easing.OutCubic } }
                    Behavior on opacity { NumberAnimation { duration: 280; easing.type: Easing.OutCubic } }
                }
            }
        }
        Item { width: 1; height: 20 }
        LabTappable {
            objectName: "tooLongLink"
            Accessible.name: tooLong.text
            anchors.horizontalCenter: parent.horizontalCenter
            width: tooLong.implicitWidth
            height: tooLong.implicitHeight + 4
            AppText { id: tooLong; anchors.centerIn: parent; text: "This is taking too long, let me try again later"; size: 13; color: AppTheme.txtTertiary }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.40) }
        }
    }

    // ---- a question card; nothing below the picker when the phase has no question in this list
    // One card per shown question, built anew when the question changes: its pick, fold and typed
    // answer start afresh.
    Repeater {
        objectName: "questionHolder"
        model: composing.questionShown ? [composing.questionIndex] : []
        delegate: StrategistQuestionCard {
            required property int modelData
            width: step.width - 64
            question: step.questions[modelData] || ({ question: "", options: [], defaultIndex: 0, reasoning: "", source: "" })
            progressLabel: composing.progressLabel
            goalName: step.goalName
            isLast: composing.isLastQuestion
            onContinueTapped: composing.answerQuestion()
            onUseDefaultTapped: composing.answerQuestion()
        }
    }
}
