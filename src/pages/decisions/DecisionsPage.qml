import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Decisions

// "/decisions": the standing decisions by status, loaded page by page, each row an accordion of
// its ranked response options. With the right to manage them an option is removed from its row
// and a new decision is asked of the assistant through the composer.
PageScaffold {
    id: page
    objectName: "decisionsPage"
    property var route: ({})
    property alias viewModel: decisions
    title: "Decisions"
    showBack: true
    actions: decisions.canManage ? [addAction] : []
    // The rows opened, by decision: a row scrolled away is let go of and made again folded.
    property var openRows: ({})

    DecisionsPageViewModel {
        id: decisions
        onPushRoute: location => { if (AppScope.router) AppScope.router.push(location) }
    }
    ScreenContextRegistrar { id: screenContext; Component.onCompleted: decisions.bindScreenContext(screenContext) }
    Component.onCompleted: decisions.start()

    Component {
        id: addAction
        ShellIconButton {
            objectName: "addDecisionButton"
            iconSize: 20
            svgAsset: "assets/icons/ui_plus.svg"
            tip: "Add a decision"
            Accessible.name: "Add a decision"
            onClicked: decisions.addDecision()
        }
    }

    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            width: parent.width
            cardId: "decisions"
            eyebrow: "What would"
            title: "I do when"
            body: "Standing rules I follow without asking. \u201CWhenever X happens, do Y.\u201D"
            example: "\u201CIf a competitor lowers prices below ours, alert me within an hour\u201D or \u201CAuto-reply to vendor delivery confirmations.\u201D"
        }
        ListView {
            id: chips
            objectName: "statusChips"
            width: parent.width
            height: 52
            orientation: ListView.Horizontal
            spacing: 8
            leftMargin: Math.max(24, (width - 1280) / 2)
            topMargin: 10
            clip: true
            model: [{ key: "", label: "All" }, { key: "ACTIVE", label: "Active" }, { key: "PAUSED", label: "Paused" }, { key: "COMPLETED", label: "Completed" }]
            delegate: AbstractButton {
                id: chip
                required property var modelData
                readonly property bool chosen: decisions.filter === modelData.key
                objectName: "chip_" + (modelData.key || "ALL")
                height: 32
                width: chipText.implicitWidth + (chosen ? 46 : 28)
                activeFocusOnTab: true
                Accessible.name: modelData.label
                Accessible.checked: chosen
                onClicked: decisions.setFilter(modelData.key)
                background: Rectangle {
                    radius: 16
                    color: chip.chosen ? AppTheme.accent : AppTheme.bgCard
                    border.width: 1
                    border.color: chip.chosen ? AppTheme.accent : AppTheme.bdrLight
                    FocusRing { control: chip; ringRadius: 16 }
                }
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 4
                        SvgIcon {
                            visible: chip.chosen
                            anchors.verticalCenter: parent.verticalCenter
                            width: 14; height: 14
                            source: "assets/icons/ui_check.svg"
                            color: "white"
                        }
                        AppText {
                            id: chipText
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.modelData.label
                            size: 13
                            weight: chip.chosen ? 700 : 500
                            color: chip.chosen ? "white" : AppTheme.txtPrimary
                        }
                    }
                }
            }
        }
        PaginatedListView {
            id: list
            objectName: "decisionsList"
            width: parent.width
            height: parent.height - chips.height - (intro.shown ? intro.height : 0)
            controller: decisions.list
            loadMoreFailedText: "Couldn't load more decisions"
            skeletonCount: 5
            skeleton: Component {
                ElegantCard {
                    width: parent ? parent.width : 300
                    Column {
                        spacing: 8
                        ShimmerLoader { width: 220; height: 14; borderRadius: 4 }
                        ShimmerLoader { width: 140; height: 12; borderRadius: 4 }
                    }
                }
            }
            emptyState: Component {
                Column {
                    objectName: "decisionsEmpty"
                    spacing: 10
                    topPadding: 48
                    SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 48; height: 48; source: "assets/icons/automation.svg"; color: AppTheme.withAlpha(AppTheme.accent, 0.6) }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: decisions.emptyTitle; weight: 600; size: 17; color: AppTheme.txtPrimary }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: decisions.emptyText; color: AppTheme.txtSecondary }
                    PrimaryButton {
                        objectName: "emptyAddDecision"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: decisions.canManage && decisions.filter === ""
                        text: "Add a decision"
                        onClicked: decisions.addDecision()
                    }
                }
            }
            errorState: Component {
                FriendlyErrorView {
                    message: "I couldn't load your decisions just now. Please try again."
                    onRetry: decisions.refresh()
                }
            }
            delegate: Component {
                DecisionRow {
                    width: parent ? parent.width : 300
                    decision: modelData
                    busy: rowBusy
                    canManage: decisions.canManage
                    expanded: !!page.openRows[modelData.id]
                    onExpandWished: wish => {
                        const open = Object.assign({}, page.openRows)
                        if (wish)
                            open[modelData.id] = true
                        else
                            delete open[modelData.id]
                        page.openRows = open
                    }
                    onRemoveOption: index => decisions.removeOption(modelData.id, index)
                    onOpen: decisions.openDecision(modelData.id)
                    // Row by row, the rows scrolled away too, and through an open row's controls
                    // (Shift+Tab from far down once jumped from the top row in view to the chips).
                    onStepKeys: (delta, event) => list.rowSteps.step(index, delta, event)
                }
            }
        }
    }
}
