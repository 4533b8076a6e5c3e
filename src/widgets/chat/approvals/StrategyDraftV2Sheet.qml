import QtQuick
import App.Core
import App.Theme

// A version-2 strategy draft: its parts are set up already; name the plan, say in a line or two
// what it does, and lock it in. A field left blank hands over the proposal's own text.
StrategyDraftFrame {
    id: sheet
    property StrategyDraftCardModel model
    signal lockIn(string name, string narrative)
    signal tweak()
    objectName: "strategyDraftSheet"
    ribbonTitle: "Ready to go live"
    ribbonCaption: model ? model.ribbonCaption : ""
    onLockInPressed: lockIn(nameField.text, narrativeField.text)
    onTweakPressed: tweak()
    function startText(field, proposed) {
        if (!model)
            return ""
        const kept = model.typedField(field)
        return kept === null || kept === undefined ? model[proposed] : kept
    }
    function typed(field, input, value) {
        input.text = value
        if (model)
            model.keepTypedField(field, value)
    }

    AppText {
        width: parent.width
        text: "Everything below is ready. Give your plan a name, tweak the words if you like, and lock it in."
        size: 15
        color: AppTheme.txtSecondary
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }
    Item { width: 1; height: 16 }
    AppText { text: "Plan name"; size: 14; weight: 600; color: AppTheme.txtPrimary }
    Item { width: 1; height: 6 }
    ElegantTextField {
        id: nameField
        objectName: "planName"
        width: parent.width
        hint: "e.g. \u201CGrow my Twitter presence\u201D"
        enabled: !sheet.busy
        // Set once: later rebuilds keep what the operator typed, and a sheet made anew (its row
        // scrolled back into view) takes it up from the conversation.
        Component.onCompleted: text = sheet.startText("name", "proposedName")
        onEdited: (value) => sheet.typed("name", nameField, value)
    }
    Item { width: 1; height: 16 }
    AppText { text: "In short"; size: 14; weight: 600; color: AppTheme.txtPrimary }
    Item { width: 1; height: 6 }
    ElegantTextField {
        id: narrativeField
        objectName: "planNarrative"
        width: parent.width
        hint: "A line or two on what this plan does for you"
        minLines: 2
        maxLines: 5
        enabled: !sheet.busy
        Component.onCompleted: text = sheet.startText("narrative", "proposedNarrative")
        onEdited: (value) => sheet.typed("narrative", narrativeField, value)
    }
    StrategyDraftDivider { lineWidth: 0.5; lineOpacity: 0.14 }
    Column {
        objectName: "alreadySetUp"
        visible: sheet.model && sheet.model.groups.length > 0
        width: parent.width
        StrategyDraftSectionLabel { label: "Already set up"; icon: "assets/icons/ui_check.svg" }
        AppText {
            width: parent.width
            text: "These are already set up. Activating your plan links them together so they work as one."
            size: 13
            color: AppTheme.txtSecondary
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
        Item { width: 1; height: 16 }
        Repeater {
            model: sheet.model ? sheet.model.groups : []
            delegate: Column {
                required property var modelData
                width: parent.width
                spacing: 6
                bottomPadding: 16
                AppText { text: parent.modelData.title; size: 14; weight: 600; color: AppTheme.txtPrimary }
                Repeater {
                    model: parent.modelData.entries
                    delegate: Row {
                        required property var modelData
                        spacing: 8
                        SvgIcon { color: AppTheme.withAlpha("#D97548", 0.7); width: 14; height: 14; source: "assets/icons/ui_check.svg" }
                        AppText { objectName: "entryText"; text: parent.modelData.text; size: 14; lineHeightFactor: 1.5; color: AppTheme.txtPrimary }
                        AppText { visible: parent.modelData.detail.length > 0; text: "  ·  " + parent.modelData.detail; size: 13; color: AppTheme.txtSecondary; anchors.verticalCenter: parent.verticalCenter }
                    }
                }
            }
        }
        Item { width: 1; height: 12 }
        StrategyDraftDivider { lineWidth: 0.5; lineOpacity: 0.14; height: 24 + 32 }
    }
}
