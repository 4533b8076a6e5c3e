import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Contacts

// The contact form: visibility, seven fields, special days, save. "/contacts/new" shows it
// empty; "/contacts/:id/edit" loads the contact into it first.
AppScaffold {
    id: page
    property string contactId: ""
    property alias viewModel: form
    // The check message under a field (empty while it passes).
    function errorOf(key) { const e = form.errors; return e[key] || "" }
    title: contactId === "" ? "New Contact" : "Edit Contact"
    showBack: true
    backAction: function() { form.leave() }
    scrollable: false
    // Escape is the desktop's back key: it leaves the form as the back control does, asking first
    // when something is unsaved. A new contact opens with the keys in its name, so what is typed
    // at once lands there; a contact being edited opens with them on the page, so that Escape
    // reaches it before any field is clicked. A field with the focus passes Escape on to it.
    focus: true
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
    firstField: contactId === "" ? nameField : null
    StackView.onActivated: if (!firstField) forceActiveFocus()
    Component.onCompleted: { if (!firstField) forceActiveFocus(); form.start(contactId) }
    actions: form.loading || form.errorMessage !== "" ? [] : [saveAction]

    ContactEditorViewModel {
        id: form
        onClosePage: function(saved) {
            if (!AppScope.router) return
            if (AppScope.router.canPop) AppScope.router.pop()
            else AppScope.router.go("/contacts")
        }
    }

    Component {
        id: saveAction
        Item {
            width: 32; height: 32
            SpinnerIndicator { anchors.centerIn: parent; width: 20; height: 20; visible: form.busy }
            TopBarIconButton { objectName: "saveAction"; visible: !form.busy; svgAsset: "assets/icons/ui_check.svg"; tip: "Save contact"; onClicked: form.save() }
        }
    }
    readonly property bool fieldFocused: nameField.editorFocused || descriptionField.editorFocused || emailField.editorFocused
                                         || phoneField.editorFocused || orgField.editorFocused || titleField.editorFocused
                                         || tagsField.editorFocused

    PageStates {
        anchors.fill: parent
        viewModel: form
        skeleton: spinner
        content: formBody
        // A contact that cannot be loaded has no retry here: back is the way on.
        onRetry: form.start(page.contactId)
    }
    Component { id: spinner; Item { SpinnerIndicator { anchors.centerIn: parent; width: 32; height: 32 } } }
    // The form lives outside the state loader so that its fields keep their text across states.
    Component { id: formBody; Item {} }

    Flickable {
        id: flick
        objectName: "contactForm"
        visible: !form.loading && form.errorMessage === ""
        anchors.fill: parent
        contentHeight: fields.height + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}
        MouseArea { anchors.fill: parent; onPressed: function(mouse) { page.forceActiveFocus(); mouse.accepted = false } }
        // Tab walks the fields, the special days and the switch below the first screen: the form
        // follows, so the control the keys reach is in view.
        Column {
            id: fields
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 14

            Row {
                spacing: 12
                ElegantSwitch {
                    id: privateSwitch
                    objectName: "privateSwitch"
                    checked: form.isPrivate
                    onToggled: form.isPrivate = checked
                    Accessible.name: form.isPrivate ? "Private Contact" : "Public Contact"
                }
                AppText { anchors.verticalCenter: parent.verticalCenter; text: form.isPrivate ? "Private Contact" : "Public Contact"; color: AppTheme.txtPrimary }
                SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: form.isPrivate ? "assets/icons/ui_lock.svg" : "assets/icons/ui_globe.svg"; color: AppTheme.txtSecondary }
            }

            // Return in a one-line field saves, as the button does: the checks then say what is missing.
            ElegantTextField { id: nameField; objectName: "nameField"; width: parent.width; label: "Name *"; hint: "Enter contact name"; text: form.name; errorText: page.errorOf("name"); onEdited: function(t) { form.name = t }; onSubmitted: form.save() }
            ElegantTextField { id: descriptionField; objectName: "descriptionField"; width: parent.width; label: "Description *"; hint: "Enter contact description"; minLines: 3; maxLines: 3; text: form.description; errorText: page.errorOf("description"); onEdited: function(t) { form.description = t } }
            ElegantTextField { id: emailField; objectName: "emailField"; width: parent.width; label: "Email"; hint: "Enter email address"; text: form.email; errorText: page.errorOf("email"); onEdited: function(t) { form.email = t }; onSubmitted: form.save() }
            ElegantTextField { id: phoneField; objectName: "phoneField"; width: parent.width; label: "Phone"; hint: "Enter phone number"; text: form.phone; onEdited: function(t) { form.phone = t }; onSubmitted: form.save() }
            ElegantTextField { id: orgField; objectName: "organizationField"; width: parent.width; label: "Organization"; hint: "Enter organization name"; text: form.organization; onEdited: function(t) { form.organization = t }; onSubmitted: form.save() }
            ElegantTextField { id: titleField; objectName: "titleField"; width: parent.width; label: "Title"; hint: "Enter job title"; text: form.title; onEdited: function(t) { form.title = t }; onSubmitted: form.save() }
            ElegantTextField { id: tagsField; objectName: "tagsField"; width: parent.width; label: "Tags (comma separated)"; hint: "work, client, important"; text: form.tags; onEdited: function(t) { form.tags = t }; onSubmitted: form.save() }

            Item {
                width: parent.width
                height: 36
                AppText { anchors.verticalCenter: parent.verticalCenter; text: "Special Days"; weight: 600; color: AppTheme.txtPrimary }
                TextActionButton { objectName: "addSpecialDay"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: "+ Add"; onClicked: daySheet.open() }
            }
            AppText { visible: form.specialDays.length === 0; text: "No special days added"; color: AppTheme.txtSecondary }
            Repeater {
                model: form.specialDays
                delegate: ElegantCard {
                    id: dayCard
                    required property var modelData
                    required property int index
                    width: fields.width
                    Item {
                        width: parent.width
                        height: 40
                        Row {
                            spacing: 10
                            anchors.verticalCenter: parent.verticalCenter
                            SvgIcon { anchors.verticalCenter: parent.verticalCenter; color: AppTheme.primaryText; width: 16; height: 16; source: "assets/icons/star.svg" }
                            Column {
                                AppText { text: dayCard.modelData.name; weight: 600; color: AppTheme.txtPrimary }
                                AppText { text: dayCard.modelData.date; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
                            }
                        }
                        TopBarIconButton { objectName: "removeDay_" + dayCard.index; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; svgAsset: "assets/icons/ui_close.svg"; tip: "Remove"; onClicked: form.removeSpecialDay(dayCard.index) }
                    }
                }
            }

            PrimaryButton {
                objectName: "saveButton"
                width: parent.width
                text: form.saveLabel
                enabled: !form.busy
                onClicked: form.save()
            }
        }
    }

    SpecialDaySheet { id: daySheet; onChosen: function(type, custom, day) { form.addSpecialDay(type, custom, day) } }
}
