import QtQuick
import App.Core
import App.Theme

// A proposed project: its name (the one editable value), what it is, the target date and the
// notes, check-ins, follow-up plans, topics and tasks it starts with.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property var spec: entry.spec || ({})
    readonly property var members: spec.initialMemberLinks || []
    readonly property var questions: entry.ambiguities || []
    readonly property string targetDateText: (entry.targetDateLabel || spec.targetDate || "").trim()
    heroTitle: editMode ? "" : (model.revision, model.field(entryIndex, "name").trim())
    heardYouSay: editMode ? (entry.reasoning || "") : ""
    afterFields: questions.length > 0 ? clarifying : null

    // The label and icon (a service code point) of a member's kind; an unknown kind names itself.
    function memberKindLabel(kind) {
        switch (kind) {
        case "note": return "Note"
        case "routine": return "Scheduled check-in"
        case "sequence": return "Follow-up plan"
        case "subject": return "Tracked topic"
        case "task": return "Task"
        default: return kind || ""
        }
    }
    function memberKindIcon(kind) {
        switch (kind) {
        case "note": return 57591
        case "routine": return 57443
        case "sequence": return 58903
        case "subject": return 57422
        case "task": return 57808
        default: return 0
        }
    }

    Component { id: clarifying; ProposalClarifyingQuestions { questions: card.questions } }

    ProposalFieldBlock {
        visible: card.editMode
        key: "name"; label: "Name"; hint: "What to call this project."
        ProposalEditField { model: card.model; entryIndex: card.entryIndex; field: "name"; tight: true; hint: "e.g. \u201CQ3 website refresh\u201D" }
    }
    ProposalFieldBlock {
        visible: (card.spec.brief || "").trim().length > 0
        key: "brief"; label: "What it is"
        ProposalSupportingValue { value: card.spec.brief || "" }
    }
    ProposalFieldBlock {
        visible: card.targetDateText.length > 0
        key: "targetDate"; label: "Target date"
        ProposalReadOnlyValue { text: card.targetDateText }
    }
    ProposalFieldBlock {
        visible: card.members.length > 0
        key: "members"; label: "Starting with"
        Flow {
            width: parent.width
            spacing: 6
            Repeater {
                model: card.members
                delegate: Rectangle {
                    id: chip
                    required property var modelData
                    objectName: "memberChip"
                    width: chipRow.implicitWidth + 16
                    height: chipRow.implicitHeight + 8
                    radius: 4
                    color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.08)
                    Row {
                        id: chipRow
                        x: 8
                        y: 4
                        spacing: 4
                        // A kind outside the table gets the generic link icon the connect rows use.
                        SvgIcon {
                            objectName: "genericKindIcon"
                            visible: card.memberKindIcon(chip.modelData.memberKind) === 0
                            width: 14; height: 14
                            source: "assets/icons/link.svg"
                            color: AppTheme.txtSecondary
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            objectName: "kindIcon"
                            visible: card.memberKindIcon(chip.modelData.memberKind) !== 0
                            text: IconGlyphs.glyph(card.memberKindIcon(chip.modelData.memberKind))
                            font.family: IconGlyphs.family
                            font.pixelSize: 14
                            color: AppTheme.txtSecondary
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        AppText { objectName: "memberName"; text: chip.modelData.memberName || ""; size: 12; color: AppTheme.txtPrimary }
                        AppText { objectName: "memberKind"; text: card.memberKindLabel(chip.modelData.memberKind); size: 12; color: AppTheme.txtTertiary }
                    }
                }
            }
        }
    }
}
