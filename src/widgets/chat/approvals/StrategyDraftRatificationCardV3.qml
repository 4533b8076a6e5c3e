import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A version-1 strategy draft to ratify: whom and what it tracks, how often it checks, what it will
// do (each line opens to its whole text when it was cut) and why it should work.
StrategyDraftFrame {
    id: card
    property StrategyDraftCardModel model
    signal lockIn()
    signal tweak()
    objectName: "strategyDraftCard"
    ribbonTitle: "Drafted for you"
    ribbonCaption: model ? model.ribbonCaption : ""
    onLockInPressed: lockIn()
    onTweakPressed: tweak()
    readonly property bool hasAccounts: model && model.accounts.length > 0
    readonly property bool hasTopics: model && model.topics.length > 0

    AppText {
        objectName: "draftTitle"
        width: parent.width
        text: card.model ? card.model.heroTitle : ""
        size: 32
        weight: 700
        color: AppTheme.txtPrimary
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
    }
    Item { width: 1; height: 8 }
    AppText {
        width: parent.width
        text: "Here's what I'd put in motion for you. Tap anything to change, or lock it in below."
        size: 15
        color: AppTheme.txtSecondary
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }
    StrategyDraftDivider {}

    Column {
        objectName: "trackSection"
        visible: card.hasAccounts || card.hasTopics
        width: parent.width
        StrategyDraftSectionLabel { label: "What I will track for you"; icon: "assets/icons/ui_search.svg" }
        Column {
            visible: card.hasAccounts
            width: parent.width
            spacing: 8
            AppText { text: "ACCOUNTS"; size: 11; weight: 700; letterSpacing: 1.0; color: AppTheme.txtSecondary }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: card.model ? card.model.accounts : []
                    delegate: Rectangle {
                        id: chip
                        required property var modelData
                        readonly property color brand: modelData.color.length > 0 ? modelData.color : AppTheme.txtSecondary
                        objectName: "accountChip"
                        width: chipRow.implicitWidth + 20
                        height: 28
                        radius: 14
                        color: AppTheme.withAlpha(brand, 0.10)
                        border.width: AppTheme.hairline
                        border.color: AppTheme.withAlpha(brand, 0.24)
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 6
                            SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; source: chip.modelData.icon; color: AppTheme.withAlpha(chip.brand, 0.95) }
                            AppText { anchors.verticalCenter: parent.verticalCenter; text: chip.modelData.handle; size: 13; weight: 600; color: AppTheme.withAlpha(chip.brand, 0.95) }
                        }
                    }
                }
            }
            StrategyDraftWhy { label: "Why these accounts"; text: card.model ? card.model.accountsReasoning : "" }
        }
        Item { width: 1; height: 28; visible: card.hasAccounts && card.hasTopics }
        Column {
            visible: card.hasTopics
            width: parent.width
            spacing: 8
            AppText { text: "TOPICS"; size: 11; weight: 700; letterSpacing: 1.0; color: AppTheme.txtSecondary }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: card.model ? card.model.topics : []
                    delegate: Rectangle {
                        required property string modelData
                        objectName: "topicChip"
                        width: topicText.implicitWidth + 20
                        height: 26
                        radius: 13
                        color: AppTheme.withAlpha("#D97548", 0.07)
                        border.width: AppTheme.hairline
                        border.color: AppTheme.withAlpha("#D97548", 0.18)
                        AppText { id: topicText; anchors.centerIn: parent; text: parent.modelData; size: 12; weight: 600; color: "#B85C2E" }
                    }
                }
            }
            StrategyDraftWhy { label: "Why these topics"; text: card.model ? card.model.topicsReasoning : "" }
        }
        StrategyDraftDivider {}
    }

    Column {
        objectName: "cadenceSection"
        visible: card.model && card.model.cadencePhrase.length > 0
        width: parent.width
        StrategyDraftSectionLabel { label: "How often I will check"; icon: "assets/icons/ui_refresh.svg" }
        AppText {
            objectName: "cadenceSentence"
            width: parent.width
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            textFormat: Text.StyledText
            size: 15
            lineHeightFactor: 1.55
            color: AppTheme.txtPrimary
            // Both parts are the card's own fixed phrases, never text from outside.
            text: card.model ? "I can check " + card.model.cadenceObject + " <b><font color=\"#B85C2E\">" + card.model.cadencePhrase + "</font></b>." : ""
        }
        StrategyDraftDivider {}
    }

    Column {
        objectName: "actionsSection"
        visible: card.model && card.model.bullets.length > 0
        width: parent.width
        spacing: 6
        StrategyDraftSectionLabel { label: "What I will do"; icon: "assets/icons/ui_check.svg" }
        Repeater {
            model: card.model ? card.model.bullets : []
            delegate: AbstractButton {
                id: bullet
                required property var modelData
                objectName: "actionLine-" + modelData.index
                width: card.width - 56
                enabled: modelData.expandable
                activeFocusOnTab: modelData.expandable
                implicitHeight: bulletColumn.implicitHeight + 6
                Keys.onReturnPressed: clicked()
                Keys.onSpacePressed: clicked()
                onClicked: card.model.toggleBullet(modelData.index)
                background: FocusRing { control: bullet; ringRadius: 6 }
                contentItem: Row {
                    spacing: 8
                    SvgIcon { width: 14; height: 14; source: bullet.modelData.open ? "assets/icons/ui_chevron_down.svg" : "assets/icons/ui_chevron_right.svg"; color: AppTheme.withAlpha("#D97548", 0.7) }
                    Column {
                        id: bulletColumn
                        width: bullet.width - 24
                        AppText { visible: bullet.modelData.meta.length > 0; text: bullet.modelData.meta; size: 11; weight: 700; letterSpacing: 0.6; color: "#B85C2E" }
                        AppText { objectName: "actionText"; width: parent.width; text: bullet.modelData.text; size: 14; lineHeightFactor: 1.5; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; elide: Text.ElideNone }
                    }
                }
            }
        }
        StrategyDraftDivider {}
    }

    Column {
        objectName: "reasoningSection"
        visible: card.model && card.model.narrative.length > 0
        width: parent.width
        StrategyDraftSectionLabel { label: "Why I think this will work"; icon: "assets/icons/ui_lightbulb_outline.svg" }
        AppText { objectName: "narrative"; width: parent.width; text: card.model ? card.model.narrative : ""; size: 14; lineHeightFactor: 1.6; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; elide: Text.ElideNone }
        Item { width: 1; height: 24 }
    }
}
