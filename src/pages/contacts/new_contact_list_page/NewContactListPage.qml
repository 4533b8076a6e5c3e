import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Contacts

// "/contact-lists/new": a list's visibility, name, description and tags; after a save, the
// contacts page. Enter in a one-line field saves, as the button does. While the list is being
// made the fields take nothing more: the page goes on once it is made, and a list made is not
// changed afterwards, so what was typed meanwhile would be lost.
AppScaffold {
    id: page
    objectName: "newContactListPage"
    property var route: ({})
    property alias viewModel: form
    title: "New List"
    showBack: true
    backAction: function() { form.leave() }
    // Escape leaves as the back control does (asking first when a field holds text). The page
    // opens with the keys in the list's name, so what is typed at once lands there; the field
    // passes Escape on to the page.
    focus: true
    firstField: nameField
    Keys.onEscapePressed: function(event) {
        event.accepted = true
        _focusBeforeAsking = Window.activeFocusItem
        form.leave()
    }
    // The unsaved-changes question takes the focus while it is open; once answered (Cancel), the
    // focus goes back where it was, so that the next Escape asks again.
    property Item _focusBeforeAsking: null
    Connections {
        target: DialogService
        function onCountChanged() {
            if (DialogService.count > 0 || !page._focusBeforeAsking)
                return
            const back = page._focusBeforeAsking
            page._focusBeforeAsking = null
            back.forceActiveFocus()
        }
    }
    actions: [saveAction]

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
        id: saveAction
        Item {
            width: 32; height: 32
            SpinnerIndicator { anchors.centerIn: parent; width: 20; height: 20; visible: form.busy }
            TopBarIconButton { objectName: "saveListAction"; visible: !form.busy; svgAsset: "assets/icons/ui_check.svg"; tip: "Save list"; onClicked: form.save() }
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
            // Two adjacent segments, Private then Public: the chosen one filled in the primary
            // colour with white content, the other outlined. Tab reaches each, Space picks it.
            Row {
                objectName: "visibilityToggle"
                Repeater {
                    model: [{ label: "Private", icon: "assets/icons/password.svg", value: false },
                            { label: "Public", icon: "assets/icons/website.svg", value: true }]
                    delegate: AbstractButton {
                        id: segment
                        required property var modelData
                        required property int index
                        objectName: "segment_" + modelData.label
                        readonly property bool selected: form.isPublic === modelData.value
                        readonly property color ink: selected ? "white" : AppTheme.txtPrimary
                        implicitWidth: Math.max(120, segmentContent.implicitWidth + 32)
                        implicitHeight: 40
                        enabled: !form.busy
                        activeFocusOnTab: true
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: modelData.label
                        Accessible.checked: selected
                        onClicked: form.isPublic = modelData.value
                        background: Rectangle {
                            radius: 6
                            color: segment.selected ? AppTheme.primary : "transparent"
                            border.width: segment.selected ? 0 : 1
                            border.color: AppTheme.bdrLight
                            FocusRing { control: segment; ringRadius: 6 }
                        }
                        contentItem: Item {
                            Row {
                                id: segmentContent
                                objectName: "segmentContent"
                                anchors.centerIn: parent
                                spacing: 8
                                SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: segment.modelData.icon; color: segment.ink }
                                AppText { objectName: "segmentLabel"; anchors.verticalCenter: parent.verticalCenter; text: segment.modelData.label; weight: 500; color: segment.ink }
                            }
                        }
                    }
                }
            }
            ElegantTextField { id: nameField; objectName: "listNameField"; readOnly: form.busy; width: parent.width; label: "List name *"; hint: "Enter list name"; errorText: form.nameError; onEdited: function(t) { form.name = t }; onSubmitted: form.save() }
            ElegantTextField { id: descriptionField; objectName: "listDescriptionField"; readOnly: form.busy; width: parent.width; label: "Description"; hint: "What is this list for?"; minLines: 3; maxLines: 3; onEdited: function(t) { form.description = t } }
            ElegantTextField { id: tagsField; objectName: "listTagsField"; readOnly: form.busy; width: parent.width; label: "Tags (comma separated)"; hint: "supporter, region, segment"; onEdited: function(t) { form.tags = t }; onSubmitted: form.save() }
            PrimaryButton { objectName: "saveListButton"; width: parent.width; text: form.saveLabel; enabled: !form.busy; onClicked: form.save() }
        }
    }
}
