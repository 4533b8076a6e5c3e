import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Decisions

// "/decisions/:id": one decision in full — status and priority, how often it fired, its prose,
// its ranked options and its dates. With the right to manage it: pause or activate, edit, delete,
// and add, edit, move and remove options (each saved at once, one save at a time).
PageScaffold {
    id: page
    objectName: "decisionDetailPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: detail
    title: "Decision Details"
    showBack: true
    actions: detail.found && detail.canManage ? [editAction, moreAction] : []

    DecisionDetailViewModel {
        id: detail
        decisionId: page.inputs.id || ""
        onGoTo: location => { if (AppScope.router) AppScope.router.go(location) }
    }
    SingleEntityScreenContext {
        id: screenContext
        moduleId: "decisions.detail"
        Component.onCompleted: detail.bindScreenContext(screenContext)
    }

    Component {
        id: editAction
        ShellIconButton { objectName: "editDecision"; iconSize: 20; svgAsset: "assets/icons/ui_edit.svg"; tip: "Edit"; onClicked: detail.edit() }
    }
    Component {
        id: moreAction
        ShellIconButton {
            id: more
            objectName: "decisionMenuButton"
            iconSize: 20
            svgAsset: "assets/icons/ui_more.svg"
            tip: "More"
            onClicked: { decisionMenu.anchor = more; decisionMenu.open() }
        }
    }
    ElegantPopup {
        id: decisionMenu
        objectName: "decisionMenu"
        align: "end"
        menuWidth: 180
        items: [{ value: "delete", label: "Delete", iconAsset: "assets/icons/ui_trash.svg", destructive: true }]
        onSelected: value => { if (value === "delete") detail.deleteDecision() }
    }

    PageStates {
        anchors.fill: parent
        viewModel: detail
        onRetry: detail.reload()
        skeleton: Component {
            Column {
                x: 24
                y: 16
                spacing: 12
                ElegantCard { width: page.width - 48; Column { spacing: 8; ShimmerLoader { width: 120; height: 14; borderRadius: 4 } ShimmerLoader { width: 80; height: 20; borderRadius: 10 } } }
                ElegantCard { width: page.width - 48; Column { spacing: 8; ShimmerLoader { width: 240; height: 12; borderRadius: 4 } ShimmerLoader { width: 180; height: 12; borderRadius: 4 } } }
            }
        }
        emptyState: Component {
            Column {
                objectName: "decisionNotFound"
                spacing: 12
                topPadding: 64
                SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 56; height: 56; source: "assets/icons/automation.svg"; color: AppTheme.txtTertiary }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Decision not found"; size: 18; weight: 600; color: AppTheme.txtPrimary }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "The decision may have been deleted"; color: AppTheme.txtSecondary }
                PrimaryButton {
                    objectName: "backToDecisions"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Back to Decisions"
                    onClicked: if (AppScope.router) AppScope.router.go("/decisions")
                }
            }
        }
        content: Component {
            Flickable {
                id: scroller
                objectName: "decisionDetailContent"
                contentHeight: column.implicitHeight + 48
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                Column {
                    id: column
                    x: Math.max(24, (scroller.width - 960) / 2)
                    y: 16
                    width: Math.min(960, scroller.width - 48)
                    spacing: 14

                    ElegantCard {
                        width: parent.width
                        Item {
                            width: parent.width
                            height: Math.max(chipsColumn.height, statusButton.height)
                            Column {
                                id: chipsColumn
                                spacing: 8
                                Row {
                                    spacing: 8
                                    Rectangle {
                                        objectName: "statusChip"
                                        radius: 10; height: 24; width: statusText.implicitWidth + 20
                                        color: AppTheme.withAlpha(detail.statusColor, 0.1)
                                        AppText { id: statusText; anchors.centerIn: parent; text: detail.statusLabel; color: detail.statusColor; size: 12; weight: 600 }
                                    }
                                    Rectangle {
                                        objectName: "priorityChip"
                                        readonly property color tint: detail.priorityColor !== "" ? detail.priorityColor : AppTheme.txtSecondary
                                        // A critical one's words in the theme's red for words on the dark
                                        // theme, where the plain red reads at about 3:1 on its tint.
                                        readonly property color words: detail.priorityCritical && AppTheme.isDark ? AppTheme.errorText : tint
                                        radius: 10; height: 24; width: priorityText.implicitWidth + 20
                                        color: AppTheme.withAlpha(tint, 0.1)
                                        AppText { id: priorityText; anchors.centerIn: parent; text: detail.priorityLabel; color: parent.words; size: 12; weight: 600 }
                                    }
                                }
                                AppText { objectName: "triggerLine"; visible: detail.triggerLine !== ""; text: detail.triggerLine; color: AppTheme.txtSecondary; size: 13 }
                            }
                            CleanButton {
                                id: statusButton
                                objectName: "statusButton"
                                anchors.right: parent.right
                                visible: detail.canManage
                                enabled: !detail.busy
                                isLoading: detail.busy
                                text: detail.statusAction
                                onClicked: detail.toggleStatus()
                                background: Rectangle { radius: 8; color: detail.statusAction === "Pause" ? "#CA5D00" : "#0F7B0F"; opacity: statusButton.enabled ? 1 : 0.5; FocusRing { control: statusButton; ringRadius: 8 } }
                            }
                        }
                    }
                    Repeater {
                        model: [{ key: "description", title: "Description", color: "" }, { key: "condition", title: "Condition (IF)", color: "#6A3D94" },
                                { key: "action", title: "Action (THEN)", color: "#D97548" }]
                        delegate: ElegantCard {
                            required property var modelData
                            width: column.width
                            Column {
                                width: parent.width
                                spacing: 6
                                AppText { text: modelData.title; weight: 600; color: modelData.color !== "" ? AppTheme.accentTextFor(AppTheme.isDark, modelData.color) : AppTheme.txtPrimary }
                                AppText { width: parent.width; wrapMode: Text.Wrap; text: detail[modelData.key]; color: AppTheme.txtPrimary }
                            }
                        }
                    }
                    ElegantCard {
                        objectName: "optionsCard"
                        width: parent.width
                        Column {
                            width: parent.width
                            spacing: 10
                            Item {
                                width: parent.width
                                height: 32
                                ElegantSectionLabel { anchors.verticalCenter: parent.verticalCenter; text: "How I'd respond" }
                                TextActionButton {
                                    objectName: "addAnotherOption"
                                    anchors.right: parent.right
                                    visible: detail.canManage && detail.options.length > 0
                                    enabled: !detail.busy
                                    text: "+ Add another"
                                    onClicked: { keys.handOn("addAnotherOption"); editor.openFor(-1) }
                                }
                            }
                            Repeater {
                                model: detail.options
                                delegate: Item {
                                    id: option
                                    required property var modelData
                                    width: column.width - 32
                                    height: Math.max(prose.height + relevance.height + 12, 40)
                                            + (option.modelData.last ? 0 : detailOptionDivider.height)
                                    // The options read apart: a divider under each but the last.
                                    ElegantDivider {
                                        id: detailOptionDivider
                                        objectName: "optionDivider"
                                        visible: !option.modelData.last
                                        anchors.bottom: parent.bottom
                                        width: parent.width
                                        padding: 4
                                    }
                                    Column {
                                        width: parent.width - 44
                                        spacing: 4
                                        AppText { id: prose; width: parent.width; wrapMode: Text.Wrap; text: option.modelData.prose; color: AppTheme.txtPrimary }
                                        ElegantToneChip { id: relevance; label: option.modelData.relevance; tone: "neutral" }
                                    }
                                    ShellIconButton {
                                        id: optionMenuButton
                                        objectName: "optionMenu_" + option.modelData.index
                                        anchors.right: parent.right
                                        visible: detail.canManage
                                        enabled: !detail.busy
                                        svgAsset: "assets/icons/ui_more.svg"
                                        tip: "Edit, reorder, or remove"
                                        onClicked: {
                                            keys.handOn("optionMenu_" + option.modelData.index)
                                            optionMenu.optionIndex = option.modelData.index
                                            optionMenu.items = [{ value: "edit", label: "Edit" }]
                                                .concat(option.modelData.first ? [] : [{ value: "moveUp", label: "Move up" }])
                                                .concat(option.modelData.last ? [] : [{ value: "moveDown", label: "Move down" }])
                                                .concat([{ value: "delete", label: "Remove", destructive: true }])
                                            optionMenu.anchor = optionMenuButton
                                            optionMenu.open()
                                        }
                                    }
                                }
                            }
                            AppText {
                                visible: detail.options.length === 0
                                width: parent.width
                                wrapMode: Text.Wrap
                                text: "No response options yet \u2014 this Decision just notifies you when it fires."
                                color: AppTheme.txtSecondary
                            }
                            PrimaryButton {
                                objectName: "addFirstOption"
                                visible: detail.canManage && detail.options.length === 0
                                enabled: !detail.busy
                                text: "Add a response option"
                                onClicked: { keys.handOn("addAnotherOption"); editor.openFor(-1) }
                            }
                        }
                    }
                    ElegantCard {
                        width: parent.width
                        Column {
                            width: parent.width
                            spacing: 8
                            AppText { text: "Details"; weight: 600; color: AppTheme.txtPrimary }
                            Repeater {
                                model: detail.details
                                delegate: Item {
                                    required property var modelData
                                    width: column.width - 32
                                    height: 22
                                    AppText { text: modelData.label; color: AppTheme.txtSecondary }
                                    AppText { objectName: "detail_" + modelData.label; anchors.right: parent.right; text: modelData.value; color: AppTheme.txtPrimary }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    ElegantPopup {
        id: optionMenu
        property int optionIndex: -1
        objectName: "optionActions"
        align: "end"
        menuWidth: 200
        onSelected: value => {
            const i = optionMenu.optionIndex
            // The keys follow a moved option; after an edit or a removal they stay at its place
            // (the menu now last, or the card's add button when no option is left).
            const left = detail.options.length - 1
            keys.handOn(value === "moveUp" ? "optionMenu_" + (i - 1) : value === "moveDown" ? "optionMenu_" + (i + 1)
                          : value === "delete" ? (left > 0 ? "optionMenu_" + Math.min(i, left - 1) : "addFirstOption")
                          : "optionMenu_" + i, true)
            if (value === "edit") editor.openFor(i)
            else if (value === "moveUp") detail.moveOption(i, i - 1)
            else if (value === "moveDown") detail.moveOption(i, i + 1)
            else if (value === "delete") detail.removeOption(i)
        }
    }
    // Every change of the options draws the card's rows anew, and the first option saved hides
    // "Add a response option": the keys go on to the control named before the change (the new
    // "+ Add another", the moved option's menu, the menu now at a removed option's place)
    // instead of dropping out of the page, from where Tab went on from its top.
    KeysHandOn { id: keys; scope: page }
    Connections {
        target: detail
        enabled: keys.waiting
        function onChanged() { keys.recheck() }
    }

    OptionEditorSheet {
        id: editor
        onSaved: (index, prose, score) => detail.saveOption(index, prose, score)
        onDismissed: index => detail.forgetOptionDraft(index)
        function openFor(index) { editor.begin(index, detail.optionToEdit(index)) }
    }
}
