import QtQuick
import QtQml.Models
import App.Theme
import App.Views.Settings

// A proposed strategy: title and subtitle, up to four sections of which one is open at a time
// (what it tracks, how often it checks, what it will do, why it should work), "Tweak something"
// and "Lock it in".
Rectangle {
    id: card
    objectName: "strategyRatificationPrimitive"
    property var display: ({})
    property bool busy: false
    signal lockIn()
    signal tweak()
    property int openIndex: 0
    readonly property bool expanded: width >= 840
    readonly property color darkAccent: "#B85C2E"
    readonly property var groups: display && display.accountGroups ? display.accountGroups : []
    readonly property var actionTexts: display && display.actions ? display.actions : []
    readonly property int accountCount: groups.reduce((n, g) => n + (g.accounts ? g.accounts.length : 0), 0)
    // The sections shown, in order: {key, title, badge}.
    readonly property var sections: {
        const out = []
        if (groups.length > 0) out.push({ key: "track", title: "What I will track for you", badge: accountCount > 0 ? accountCount : -1 })
        out.push({ key: "cadence", title: "How often I will check", badge: -1 })
        if (actionTexts.length > 0) out.push({ key: "actions", title: "What I will do", badge: actionTexts.length })
        out.push({ key: "why", title: "Why I think this will work", badge: -1 })
        return out
    }
    function openSection(position) { openIndex = openIndex === position ? -1 : position }

    width: parent ? parent.width : 480
    height: column.implicitHeight + (expanded ? 80 : 56)
    radius: 20
    color: AppTheme.bgCard
    Column {
        id: column
        x: card.expanded ? 32 : 20
        y: card.expanded ? 40 : 28
        width: card.width - 2 * x
        AppText { objectName: "ratificationTitle"; width: parent.width; wrapMode: Text.Wrap; textFormat: Text.PlainText
            text: card.display && card.display.title ? card.display.title : ""; size: 26; weight: 700; letterSpacing: -0.4; color: AppTheme.txtPrimary }
        Item { width: 1; height: 12 }
        AppText { width: parent.width; wrapMode: Text.Wrap; textFormat: Text.PlainText
            text: card.display && card.display.subtitle ? card.display.subtitle : ""; size: 15; color: AppTheme.txtSecondary }
        Item { width: 1; height: 24 }
        Column {
            width: parent.width
            spacing: 8
            Repeater {
                model: card.sections
                delegate: ElegantAccordion {
                    id: section
                    required property var modelData
                    required property int index
                    objectName: "ratificationSection_" + modelData.key
                    width: column.width
                    title: modelData.title.toUpperCase()
                    controlled: true
                    expanded: card.openIndex === index
                    onExpansionChanged: card.openSection(index)
                    trailing: Component {
                        AppText { visible: section.modelData.badge >= 0; text: String(section.modelData.badge); size: 12; weight: 500; color: AppTheme.txtTertiary }
                    }
                    Column {
                        width: column.width - 32
                        spacing: 12
                        Repeater {
                            model: section.modelData.key === "track" ? card.groups : []
                            delegate: Column {
                                id: groupColumn
                                required property var modelData
                                width: parent.width
                                spacing: 12
                                AppText { text: modelData.label; size: 11; weight: 700; letterSpacing: 1.0; color: AppTheme.txtSecondary }
                                Flow {
                                    width: parent.width
                                    spacing: 8
                                    Repeater {
                                        model: groupColumn.modelData.accounts
                                        delegate: Rectangle {
                                            required property var modelData
                                            radius: height / 2
                                            height: pillText.implicitHeight + 16
                                            width: pillText.implicitWidth + 44
                                            color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.05)
                                            border.width: AppTheme.hairline
                                            border.color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.18)
                                            AppText { id: pillText; x: 32; anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText
                                                text: parent.modelData.handle; size: 13; weight: 600; color: AppTheme.txtPrimary }
                                            AppText { x: 12; anchors.verticalCenter: parent.verticalCenter; text: "#"; size: 14; color: AppTheme.txtSecondary }
                                        }
                                    }
                                }
                            }
                        }
                        AppText { visible: section.modelData.key === "cadence"; objectName: "cadenceProse"; width: parent.width; wrapMode: Text.Wrap
                            textFormat: Text.PlainText; text: card.display && card.display.cadenceProse ? card.display.cadenceProse : ""; size: 14; color: AppTheme.txtSecondary }
                        Repeater {
                            model: section.modelData.key === "actions" ? card.actionTexts : []
                            delegate: Row {
                                required property string modelData
                                spacing: 12
                                Rectangle { width: 5; height: 5; radius: 2.5; y: 7; color: AppTheme.withAlpha("#D97548", 0.65) }
                                AppText { width: column.width - 64; wrapMode: Text.Wrap; textFormat: Text.PlainText; text: modelData; size: 14; color: AppTheme.txtSecondary }
                            }
                        }
                        AppText { visible: section.modelData.key === "why"; width: parent.width; wrapMode: Text.Wrap
                            textFormat: Text.PlainText; text: card.display && card.display.why ? card.display.why : ""; size: 14; color: AppTheme.txtSecondary }
                    }
                }
            }
        }
        Item { width: 1; height: 32 }
        // The same two buttons in both layouts, only moved, so the one that has the keys keeps them
        // while the card crosses its width. Tab goes through them in the order they show: wide,
        // "Tweak something" left of "Lock it in"; narrow, "Lock it in" across the card above it.
        // The repeater puts them in the model's order without making them anew.
        Item {
            id: buttons
            width: parent.width
            height: card.expanded ? lockButton.height : lockButton.height + 8 + tweakButton.height
            function orderForTab() {
                if ((buttonOrder.get(0) === lockButton) === card.expanded)
                    buttonOrder.move(0, 1)
            }
            Component.onCompleted: orderForTab()
            Connections { target: card; function onExpandedChanged() { buttons.orderForTab() } }
            Repeater {
                model: ObjectModel {
                    id: buttonOrder
                    PrimaryButton {
                        id: lockButton
                        objectName: "lockInButton"
                        text: card.display && card.display.lockInLabel ? card.display.lockInLabel : "Lock it in"
                        buttonHeight: 48
                        width: card.expanded ? implicitWidth : buttons.width
                        x: buttons.width - width
                        enabled: !card.busy
                        onClicked: card.lockIn()
                    }
                    TextActionButton {
                        id: tweakButton
                        objectName: "tweakButton"
                        text: card.display && card.display.tweakLabel ? card.display.tweakLabel : "Tweak something"
                        x: card.expanded ? lockButton.x - 12 - width : (buttons.width - width) / 2
                        y: card.expanded ? (lockButton.height - height) / 2 : lockButton.height + 8
                        enabled: !card.busy
                        onClicked: card.tweak()
                    }
                }
            }
        }
    }
}
