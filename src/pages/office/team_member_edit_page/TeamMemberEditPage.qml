import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Office

// "/team/member/:userId/edit": role, introduction and the permission grid of one member, saved
// with "Save changes"; the member can also be removed from the team.
PageScaffold {
    id: page
    objectName: "teamMemberEditPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: editor
    title: "Edit team member"
    showBack: true

    TeamMemberEditViewModel {
        id: editor
        userId: page.inputs.userId || ""
        onCloseRequested: if (AppScope.router) AppScope.router.pop()
        onReplaceRoute: function(location) { if (AppScope.router) AppScope.router.go(location) }
    }
    Component.onCompleted: editor.load()

    property string pendingRole: ""

    PageStates {
        anchors.fill: parent
        viewModel: editor
        skeleton: Item { SpinnerIndicator { anchors.centerIn: parent; width: 28; height: 28 } }
        content: content
        // The error is the page's whole content; its Try Again reads the member again.
        onRetry: editor.load()
        emptyState: Item {}
    }

    // The role menu's choice: the same role changes nothing; another asks whether to apply its
    // preset, and the role changes whatever the answer.
    function roleChosen(value) {
        if (editor.isCurrentRole(value))
            return
        page.pendingRole = value
        presetDialog.body = editor.presetQuestion(value)
        presetDialog.open()
    }
    ElegantConfirmDialog {
        id: presetDialog
        objectName: "presetDialog"
        title: "Apply role defaults?"
        confirmLabel: "Apply defaults"
        cancelLabel: "Keep current"
        onAnswered: function(result) { editor.chooseRole(page.pendingRole, result === true) }
    }
    ElegantConfirmDialog {
        id: removeDialog
        objectName: "removeDialog"
        title: "Remove Member"
        confirmLabel: "Remove"
        cancelLabel: "Cancel"
        onAnswered: function(result) { if (result === true) editor.remove() }
    }

    Component {
        id: content
        Item {
            Flickable {
                id: flick
                objectName: "editorContent"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: saveBar.top
                clip: true
                contentHeight: Math.max(body.height + 48, height + 1)
                boundsBehavior: Flickable.DragOverBounds
                ScrollBar.vertical: ScrollBar {}
                // The breakpoint reads the window's width, as the kit's lists do, not the page's.
                readonly property bool expanded: UiLogic.isExpanded(Window.window ? Window.window.width : width)
                Column {
                    id: body
                    x: Math.max(16, (flick.width - width) / 2)
                    y: 16
                    width: Math.min(flick.width - 32, 1280)
                    spacing: 20

                    ElegantCard {
                        objectName: "identityCard"
                        width: parent.width
                        Row {
                            spacing: 14
                            Rectangle {
                                width: 56; height: 56; radius: 28
                                gradient: Gradient {
                                    orientation: Gradient.Horizontal
                                    GradientStop { position: 0; color: "#D97548" }
                                    GradientStop { position: 1; color: "#B85C2E" }
                                }
                                AppText { anchors.centerIn: parent; text: editor.initials; color: "white"; weight: 600; size: 18 }
                            }
                            Column {
                                spacing: 4
                                AppText { objectName: "editorName"; text: editor.name; weight: 600; size: 17; color: AppTheme.txtPrimary }
                                AppText { text: editor.email; color: AppTheme.txtSecondary; size: 13 }
                                Row {
                                    spacing: 6
                                    ElegantToneChip { objectName: "roleChip"; label: UiLogic.upper(editor.roleName); tone: editor.roleTone }
                                    ElegantToneChip { visible: editor.isPrimary; label: "PRIMARY"; tone: "neutral" }
                                }
                            }
                        }
                    }

                    ElegantCard {
                        objectName: "roleCard"
                        width: parent.width
                        Column {
                            width: body.width - 32
                            spacing: 12
                            AppText { text: "How they show up"; weight: 600; size: 16; color: AppTheme.txtPrimary }
                            AppText { width: parent.width; text: "Set their role and a short note so the rest of the team knows who they are."; wrapMode: Text.Wrap; color: AppTheme.txtSecondary; size: 13 }
                            Grid {
                                width: parent.width
                                columns: flick.expanded ? 2 : 1
                                columnSpacing: 16
                                rowSpacing: 12
                                Column {
                                    width: flick.expanded ? (parent.width - 16) / 2 : parent.width
                                    spacing: 6
                                    ElegantSectionLabel { text: "Role" }
                                    AbstractButton {
                                        id: roleAnchor
                                        objectName: "roleAnchor"
                                        width: parent.width
                                        height: 60
                                        enabled: !editor.busy
                                        opacity: enabled ? 1 : 0.6
                                        activeFocusOnTab: true
                                        Accessible.name: "Role " + editor.roleName
                                        Keys.onReturnPressed: clicked()
                                        onClicked: roleMenu.open()
                                        // Opens under the anchor (above it near the window's foot), 280 wide,
                                        // each role with its glyph; the arrows and Return pick from the keyboard.
                                        ElegantPopup {
                                            id: roleMenu
                                            objectName: "roleMenu"
                                            anchor: roleAnchor
                                            menuWidth: 280
                                            items: editor.roleChoices
                                            onSelected: (value) => page.roleChosen(value)
                                        }
                                        background: Rectangle {
                                            radius: 8
                                            color: AppTheme.bgSecondary
                                            border.width: AppTheme.hairline
                                            border.color: AppTheme.bdrLight
                                            FocusRing { control: roleAnchor; ringRadius: 8 }
                                        }
                                        contentItem: Item {
                                            Column {
                                                x: 12
                                                anchors.verticalCenter: parent.verticalCenter
                                                width: parent.width - 44
                                                AppText { objectName: "roleName"; text: editor.roleName; weight: 600; color: AppTheme.txtPrimary }
                                                AppText { visible: editor.roleDescription !== ""; width: parent.width; text: editor.roleDescription; size: 12; color: AppTheme.txtSecondary; elide: Text.ElideRight }
                                            }
                                            SvgIcon { anchors.right: parent.right; anchors.rightMargin: 12; anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/ui_chevron_down.svg"; color: AppTheme.txtSecondary }
                                        }
                                    }
                                }
                                Column {
                                    width: flick.expanded ? (parent.width - 16) / 2 : parent.width
                                    spacing: 6
                                    ElegantSectionLabel { text: "Introduction" }
                                    ElegantTextField {
                                        objectName: "introductionField"
                                        width: parent.width
                                        hint: "A short note about this team member"
                                        text: editor.introduction
                                        minLines: 1
                                        maxLines: 2
                                        readOnly: editor.busy
                                        onEdited: (text) => editor.introduction = text
                                    }
                                }
                            }
                        }
                    }

                    Item {
                        width: parent.width
                        height: headerColumn.height
                        Column {
                            id: headerColumn
                            width: parent.width - grantedChip.width - 16
                            spacing: 4
                            AppText { text: "What they can do on your behalf"; weight: 600; size: 16; color: AppTheme.txtPrimary }
                            AppText { width: parent.width; wrapMode: Text.Wrap; size: 13; color: AppTheme.txtSecondary
                                text: "Turn on what this team member should see and act on. Granting a \"manage\" permission turns on the matching \"view\" automatically." }
                        }
                        ElegantToneChip { id: grantedChip; objectName: "grantedChip"; anchors.right: parent.right; label: editor.grantedText; tone: "neutral" }
                    }

                    Grid {
                        objectName: "permissionGrid"
                        width: parent.width
                        columns: flick.expanded ? 2 : 1
                        columnSpacing: 12
                        rowSpacing: 12
                        Repeater {
                            model: editor.groups
                            delegate: ElegantCard {
                                id: groupCard
                                required property var modelData
                                objectName: "permGroup_" + modelData.name
                                width: flick.expanded ? (body.width - 12) / 2 : body.width
                                Column {
                                    width: groupCard.width - 32
                                    ElegantSectionLabel { text: groupCard.modelData.name }
                                    Repeater {
                                        model: groupCard.modelData.rows
                                        delegate: Item {
                                            id: permRow
                                            required property var modelData
                                            required property int index
                                            objectName: "perm_" + modelData.key
                                            width: parent.width
                                            height: 40
                                            readonly property bool switchable: !modelData.locked && !editor.busy
                                            ElegantDivider { visible: permRow.index > 0; width: parent.width }
                                            AppText {
                                                anchors.verticalCenter: parent.verticalCenter
                                                width: parent.width - toggle.width - 8
                                                text: permRow.modelData.label
                                                size: 13
                                                elide: Text.ElideRight
                                                color: permRow.modelData.locked ? AppTheme.txtSecondary : AppTheme.txtPrimary
                                            }
                                            MouseArea { anchors.fill: parent; enabled: permRow.switchable; onClicked: editor.toggle(permRow.modelData.key, !permRow.modelData.on) }
                                            ElegantSwitch {
                                                id: toggle
                                                objectName: "switch"
                                                anchors.right: parent.right
                                                anchors.verticalCenter: parent.verticalCenter
                                                checked: permRow.modelData.on
                                                enabled: permRow.switchable
                                                Accessible.name: permRow.modelData.label
                                                onToggled: editor.toggle(permRow.modelData.key, checked)
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }

                    ElegantCard {
                        objectName: "removeCard"
                        visible: editor.canRemove
                        width: parent.width
                        accentColor: "#D9534F"
                        Item {
                            width: body.width - 32
                            height: removeText.height
                            Column {
                                id: removeText
                                width: parent.width - removeButton.width - 12
                                spacing: 4
                                AppText { text: "Remove from your team"; weight: 600; color: AppTheme.errorText }
                                AppText { width: parent.width; wrapMode: Text.Wrap; size: 13; color: AppTheme.txtSecondary; text: "They will lose access immediately. You can invite them back any time." }
                            }
                            TextActionButton {
                                id: removeButton
                                objectName: "removeMember"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Remove"
                                textColor: AppTheme.errorText
                                enabled: !editor.busy
                                onClicked: { removeDialog.body = editor.removeQuestion(); removeDialog.open() }
                                // A failed removal's toast stands clear of Remove, which tries again,
                                // when the form's end brings it down by the save bar.
                                ToastClearArea {}
                            }
                        }
                    }
                }
            }
            // "Cancel" and "Save changes" in a bar under the form that stays in view however far
            // the permissions scroll.
            Rectangle {
                id: saveBar
                objectName: "saveBar"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: actions.implicitHeight + 24
                color: AppTheme.bg
                Rectangle { width: parent.width; height: 1; color: AppTheme.bdrLight }
                // A failed save's toast stands above the bar, never over the button that saves again.
                ToastClearArea {}
                Row {
                    id: actions
                    anchors.right: parent.right
                    anchors.rightMargin: Math.max(16, (parent.width - Math.min(parent.width - 32, 1280)) / 2)
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    TextActionButton {
                        objectName: "cancelEdit"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Cancel"
                        enabled: !editor.busy
                        onClicked: if (AppScope.router) AppScope.router.pop()
                    }
                    CleanButton {
                        objectName: "saveChanges"
                        text: "Save changes"
                        height: 44
                        isLoading: editor.busy
                        enabled: !editor.busy
                        onClicked: editor.save()
                    }
                }
            }
        }
    }
}
