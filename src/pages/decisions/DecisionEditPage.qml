import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Decisions

// "/decisions/:id/edit": the decision's description, condition, action, priority and status. A
// decision the service does not have shows the not-found view, one it could not read the error
// with "Try Again", never an empty form. Back with changes asks whether to save them first.
PageScaffold {
    id: page
    objectName: "decisionEditPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: edit
    title: "Edit Decision"
    showBack: true
    actions: !edit.found ? [] : edit.keyboardShown ? [saveAction] : [saveAction]

    DecisionEditViewModel {
        id: edit
        decisionId: page.inputs.id || ""
        onGoTo: location => { if (AppScope.router) AppScope.router.go(location) }
        onKeyboardDismissed: page.forceActiveFocus()
        onNavigateBack: {
            if (!AppScope.router) return
            if (AppScope.router.canPop) AppScope.router.pop()
            else AppScope.router.go("/decisions")
        }
    }

    Component {
        id: saveAction
        CleanButton {
            objectName: "saveTopBar"
            variant: "ghost"
            text: "Save"
            isLoading: edit.busy
            enabled: !edit.busy
            onClicked: { page.forceActiveFocus(); edit.save() }
        }
    }

    PageStates {
        anchors.fill: parent
        viewModel: edit
        onRetry: edit.reload()
        skeleton: Component {
            Column {
                x: 24; y: 16; spacing: 12
                Repeater {
                    model: 4
                    delegate: ElegantCard { width: page.width - 48; Column { spacing: 8; ShimmerLoader { width: 120; height: 12; borderRadius: 4 } ShimmerLoader { width: page.width - 80; height: 48; borderRadius: 6 } } }
                }
            }
        }
        emptyState: Component {
            Column {
                objectName: "decisionNotFound"
                spacing: 12
                topPadding: 64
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
                objectName: "decisionEditForm"
                contentHeight: column.implicitHeight + 48
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                MouseArea {
                    width: scroller.width
                    height: Math.max(scroller.height, scroller.contentHeight)
                    onPressed: mouse => { edit.dismissKeyboard(); mouse.accepted = false }
                }
                // Tab walks the fields, the priority and the status below the first screen: the
                // form follows, so the control the keys reach is in view.
                Column {
                    id: column
                    x: Math.max(24, (scroller.width - 800) / 2)
                    y: 16
                    width: Math.min(800, scroller.width - 48)
                    spacing: 14

                    component FieldCard: ElegantCard {
                        id: card
                        property string heading
                        property string subtitle
                        property color headingColor: AppTheme.txtPrimary
                        default property alias control: holder.data
                        width: column.width
                        Column {
                            width: parent.width
                            spacing: 6
                            AppText { text: card.heading; weight: 600; color: AppTheme.accentTextFor(AppTheme.isDark, card.headingColor) }
                            AppText { text: card.subtitle; size: 13; color: AppTheme.txtSecondary }
                            Item { id: holder; width: parent.width; height: childrenRect.height }
                        }
                    }
                    FieldCard {
                        heading: "Description"
                        subtitle: "A brief name for this decision"
                        ElegantTextField {
                            objectName: "descriptionField"
                            onEditorFocusedChanged: edit.keyboardShown = editorFocused
                            width: parent.width
                            hint: "e.g., Auto-amplify chosen tweets"
                            text: edit.descriptionText
                            errorText: edit.descriptionError
                            onEdited: t => edit.descriptionText = t
                        }
                    }
                    FieldCard {
                        heading: "Condition (IF)"
                        headingColor: "#6A3D94"
                        subtitle: "When should this decision trigger?"
                        ElegantTextField {
                            objectName: "conditionField"
                            onEditorFocusedChanged: edit.keyboardShown = editorFocused
                            width: parent.width
                            minLines: 3
                            maxLines: 4
                            hint: "e.g., If it is an original tweet from @username..."
                            text: edit.conditionText
                            errorText: edit.conditionError
                            onEdited: t => edit.conditionText = t
                        }
                    }
                    FieldCard {
                        heading: "Action (THEN)"
                        headingColor: "#D97548"
                        subtitle: "What should happen when the condition is met?"
                        ElegantTextField {
                            objectName: "actionField"
                            onEditorFocusedChanged: edit.keyboardShown = editorFocused
                            width: parent.width
                            minLines: 3
                            maxLines: 4
                            hint: "e.g., Amplify it from 80% of my supporters..."
                            text: edit.actionText
                            errorText: edit.actionError
                            onEdited: t => edit.actionText = t
                        }
                    }
                    FieldCard {
                        heading: "Priority"
                        subtitle: "How important is this decision?"
                        Flow {
                            width: parent.width
                            spacing: 8
                            Repeater {
                                model: [{ key: "LOW", label: "Low", color: AppTheme.txtSecondary }, { key: "MEDIUM", label: "Medium", color: "#0078D4" },
                                        { key: "HIGH", label: "High", color: "#CA5D00" }, { key: "CRITICAL", label: "Critical", color: "#E53E3E" }]
                                delegate: ChoiceChip {
                                    required property var modelData
                                    objectName: "priority_" + modelData.key
                                    label: modelData.label
                                    chosen: edit.priority === modelData.key
                                    fill: modelData.color
                                    onClicked: edit.priority = modelData.key
                                }
                            }
                        }
                    }
                    FieldCard {
                        heading: "Status"
                        subtitle: "Is this decision active?"
                        Flow {
                            width: parent.width
                            spacing: 8
                            Repeater {
                                model: [{ key: "ACTIVE", label: "Active", color: "#0F7B0F" }, { key: "PAUSED", label: "Paused", color: "#CA5D00" }]
                                delegate: ChoiceChip {
                                    required property var modelData
                                    objectName: "status_" + modelData.key
                                    label: modelData.label
                                    chosen: edit.status === modelData.key
                                    fill: modelData.color
                                    onClicked: edit.status = modelData.key
                                }
                            }
                        }
                    }
                    PrimaryButton {
                        objectName: "updateDecision"
                        width: parent.width
                        text: "Update Decision"
                        enabled: !edit.busy
                        opacity: enabled ? 1 : 0.5
                        onClicked: { scroller.forceActiveFocus(); edit.save() }
                    }
                }
            }
        }
    }
}
