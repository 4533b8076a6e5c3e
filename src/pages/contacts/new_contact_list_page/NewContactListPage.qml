import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Contacts

// "/contact-lists/new": a list's visibility, name, description and tags; after a save, the
// contacts page.
AppScaffold {
    id: page
    objectName: "newContactListPage"
    property var route: ({})
    property alias viewModel: form
    title: "New List"
    showBack: true
    backAction: function() { form.leave() }
    actions: [hideKeyboardAction, saveAction]

    NewContactListViewModel {
        id: form
        onGoTo: function(location) { if (AppScope.router) AppScope.router.go(location) }
        onClosePage: {
            if (!AppScope.router) return
            if (AppScope.router.canPop) AppScope.router.pop()
            else AppScope.router.go("/contacts")
        }
    }
    readonly property bool fieldFocused: nameField.editorFocused || descriptionField.editorFocused || tagsField.editorFocused

    Component {
        id: hideKeyboardAction
        TopBarIconButton { visible: page.fieldFocused; glyph: "\u2328"; tip: "Hide keyboard"; onClicked: page.forceActiveFocus() }
    }
    Component {
        id: saveAction
        Item {
            width: 32; height: 32
            SpinnerIndicator { anchors.centerIn: parent; width: 20; height: 20; visible: form.busy }
            TopBarIconButton { objectName: "saveListAction"; visible: !form.busy; glyph: "\u2713"; tip: "Save list"; onClicked: form.save() }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: fields.height + 48
        clip: true
        MouseArea { anchors.fill: parent; onPressed: function(mouse) { page.forceActiveFocus(); mouse.accepted = false } }
        Column {
            id: fields
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 14
            AppText { text: "Visibility"; weight: 600; color: AppTheme.txtPrimary }
            Row {
                Repeater {
                    model: [{ label: "Private", glyph: "\uD83D\uDD12", value: false }, { label: "Public", glyph: "\uD83C\uDF10", value: true }]
                    delegate: AbstractButton {
                        id: segment
                        required property var modelData
                        objectName: "segment_" + modelData.label
                        readonly property bool selected: form.isPublic === modelData.value
                        width: Math.max(120, segmentRow.implicitWidth + 24)
                        height: 40
                        activeFocusOnTab: true
                        Accessible.name: modelData.label
                        onClicked: form.isPublic = modelData.value
                        background: Rectangle {
                            color: segment.selected ? AppTheme.primary : "transparent"
                            border.width: segment.selected ? 0 : 1
                            border.color: AppTheme.bdrLight
                            FocusRing { control: segment; ringRadius: 0 }
                        }
                        contentItem: Row {
                            id: segmentRow
                            spacing: 6
                            anchors.centerIn: parent
                            AppText { text: segment.modelData.glyph }
                            AppText { text: segment.modelData.label; color: segment.selected ? "white" : AppTheme.txtPrimary }
                        }
                    }
                }
            }
            ElegantTextField { id: nameField; objectName: "listNameField"; width: parent.width; label: "List name *"; hint: "Enter list name"; errorText: form.nameError; onEdited: function(t) { form.name = t } }
            ElegantTextField { id: descriptionField; objectName: "listDescriptionField"; width: parent.width; label: "Description"; hint: "What is this list for?"; minLines: 3; maxLines: 3; onEdited: function(t) { form.description = t } }
            ElegantTextField { id: tagsField; objectName: "listTagsField"; width: parent.width; label: "Tags (comma separated)"; hint: "supporter, region, segment"; onEdited: function(t) { form.tags = t } }
            PrimaryButton { objectName: "saveListButton"; width: parent.width; text: form.saveLabel; enabled: !form.busy; onClicked: form.save() }
        }
    }
}
