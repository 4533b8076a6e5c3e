import QtQuick
import App.Core
import App.Theme
import App.Views.Watching

// "/profile/operates-subjects" ("What you run"): the workspace's operated subjects grouped by
// category, renamed in place, removed after a question, and added through the two add dialogs.
PageScaffold {
    id: page
    objectName: "operatesSubjectsPage"
    property var route: ({})
    property alias viewModel: operated
    title: "What you run"
    showBack: true
    actions: [reloadAction]

    OperatesSubjectsPageViewModel { id: operated }
    Component.onCompleted: operated.start()

    Component {
        id: reloadAction
        ShellIconButton {
            objectName: "reloadOperated"
            svgAsset: "assets/icons/ui_refresh.svg"
            tip: "Reload"
            enabled: !operated.firstLoad
            onClicked: operated.reload()
        }
    }
    Component { id: namedDialog; NamedAddDialog {} }
    Component { id: pickerDialog; ConstituencyPickerDialog {} }
    function openAdd(category) {
        const kind = operated.addDialogFor(category)
        const dialog = kind === "picker" ? pickerDialog.createObject(page)
                                         : namedDialog.createObject(page, { category: operated.addCategory(category) })
        dialog.answered.connect(function() { dialog.destroy() })
        dialog.open()
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: body.height + 48
        clip: true
        Column {
            id: body
            x: Math.max(24, (scroller.width - 960) / 2)
            y: 16
            width: Math.min(960, scroller.width - 48)
            spacing: 8
            PageIntroCard {
                width: parent.width
                cardId: "profile.operates-subjects"
                title: "What you run"
                body: "The things you actually run \u2014 your business, your campaign, your branches, your farms. I narrow everything I do to whichever one you tell me to focus on."
                example: "a clothing shop in T. Nagar + an online store, OR a poultry farm in Rajahmundry + a contract-farming network."
            }
            Repeater {
                model: operated.firstLoad ? 3 : 0
                delegate: ShimmerLoader { width: body.width; height: 64; borderRadius: 6 }
            }
            Column {
                objectName: "operatedEmpty"
                visible: !operated.firstLoad && operated.groups.length === 0
                width: parent.width
                spacing: 12
                topPadding: 24
                AppText {
                    text: operated.canManage ? "Tell me what you run and I'll watch each one for you."
                                             : "Nothing here yet. The account's owner adds what it runs."
                    color: AppTheme.txtSecondary
                }
                PrimaryButton {
                    objectName: "operatedAdd"
                    visible: operated.canManage
                    text: "Add"
                    onClicked: page.openAdd("")
                }
            }
            Repeater {
                model: operated.firstLoad ? [] : operated.groups
                delegate: Column {
                    id: group
                    required property var modelData
                    required property int index
                    width: body.width
                    spacing: 8
                    ElegantSectionLabel { objectName: "groupHeading_" + group.index; text: group.modelData.heading }
                    Repeater {
                        model: group.modelData.rows
                        delegate: OperatesSubjectRow {
                            required property var modelData
                            objectName: "operated_" + modelData.id
                            width: group.width
                            subjectId: modelData.id
                            name: modelData.name
                            editable: operated.canManage
                            editing: operated.renamingId === modelData.id
                            draft: editing ? operated.renameText : ""
                            onRenameStarted: operated.startRename(modelData.id)
                            onDraftEdited: text => operated.setRenameText(text)
                            onRenameCommitted: operated.commitRename()
                            onRenameCancelled: operated.cancelRename()
                            onRemoveRequested: operated.remove(modelData.id)
                        }
                    }
                    TextActionButton {
                        objectName: "addAnother_" + group.index
                        visible: operated.canManage
                        text: "+ " + group.modelData.addLabel
                        textColor: AppTheme.accent
                        onClicked: page.openAdd(group.modelData.category)
                    }
                    Item { width: 1; height: 12 }
                }
            }
        }
    }
}
