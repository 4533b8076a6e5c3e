import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.MessagingTemplates

// "/configurations/whatsapp-templates/edit": a new WhatsApp template, or an edit of the one the
// route brings: name, language, category, the body with its blanks and their examples, an
// optional header and footer, up to three buttons, then "Submit for review" or "Save changes".
AppScaffold {
    id: page
    objectName: "whatsAppTemplateFormPage"
    property var route: ({})
    property alias viewModel: form
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    title: form.title
    showBack: true
    fullWidth: true
    // A new template opens with the keys in its name; an edited one keeps its name.
    firstField: page.inputs.template ? null : nameField

    WhatsAppTemplateFormViewModel {
        id: form
        onClosePage: {
            if (!AppScope.router) return
            if (AppScope.router.canPop) AppScope.router.pop()
            else AppScope.router.go("/configurations/whatsapp-templates")
        }
    }
    Component.onCompleted: {
        form.start(inputs.template)
        bodyField.editorItem.persistentSelection = true
    }
    // Whether the body's editor has had the focus: before that it has no cursor to insert at.
    property bool bodyTouched: false

    function errorOf(key) { const e = form.errors; return e[key] || "" }

    Flickable {
        id: flick
        objectName: "templateForm"
        anchors.fill: parent
        contentHeight: centered.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}
        CenteredOnDesktop {
            id: centered
            width: flick.width
            height: fields.implicitHeight + 32
            maxContentWidth: 1280
            sideInset: 96
            Column {
                id: fields
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 14

                ElegantCard {
                    objectName: "editBanner"
                    visible: form.isApproved
                    width: parent.width
                    accentColor: "#CA5D00"
                    padding: 12
                    Row {
                        spacing: 10
                        SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18; source: "assets/icons/ui_warning.svg"; color: "#CA5D00" }
                        AppText {
                            anchors.verticalCenter: parent.verticalCenter
                            width: fields.width - 60
                            wrapMode: Text.WordWrap
                            text: "Editing an approved template sends it back to WhatsApp for review."
                            color: AppTheme.txtPrimary
                        }
                    }
                }

                FormCard {
                    width: parent.width
                    spacing: 10
                    ElegantSectionLabel { text: "Template name" }
                    ElegantTextField {
                        id: nameField
                        objectName: "nameField"
                        width: parent.width
                        label: "Name"
                        hint: "order_confirmation"
                        helpText: "Lowercase letters, numbers and underscores only. That's WhatsApp's rule."
                        maxLength: form.maxNameCharacters
                        showsCount: false
                        text: form.name
                        enabled: !form.isEdit
                        readOnly: form.isEdit
                        errorText: page.errorOf("name")
                        onEdited: function(t) {
                            const kept = form.typeName(t)
                            if (kept !== t) {
                                const at = nameField.editorItem.cursorPosition - (t.length - kept.length)
                                nameField.text = kept
                                nameField.editorItem.cursorPosition = Math.max(0, Math.min(at, kept.length))
                            }
                        }
                    }
                }

                FormCard {
                    width: parent.width
                    spacing: 12
                    ElegantSectionLabel { text: "Language and category" }
                    TemplateDropdownField {
                        objectName: "languageField"
                        width: parent.width
                        label: "Language"
                        items: form.languages
                        value: form.language
                        locked: form.isEdit
                        lockText: "WhatsApp doesn't allow changing a template's language after it's created."
                        onChosen: v => form.language = v
                    }
                    TemplateDropdownField {
                        objectName: "categoryField"
                        width: parent.width
                        label: "Category"
                        items: form.categories
                        value: form.category
                        locked: form.isApproved
                        lockText: "WhatsApp doesn't allow changing an approved template's category."
                        supportingText: form.categoryHelper
                        onChosen: v => form.category = v
                    }
                }

                FormCard {
                    width: parent.width
                    spacing: 10
                    Item {
                        width: parent.width
                        height: addBlank.implicitHeight
                        ElegantSectionLabel { anchors.verticalCenter: parent.verticalCenter; text: "Message body" }
                        TextActionButton {
                            id: addBlank
                            objectName: "addBlankButton"
                            anchors.right: parent.right
                            text: "+ Add a blank"
                            textColor: AppTheme.accent
                            onClicked: {
                                const editor = bodyField.editorItem
                                const start = page.bodyTouched ? editor.selectionStart : -1
                                const end = page.bodyTouched ? editor.selectionEnd : -1
                                const cursor = form.insertBlank(start, end)
                                if (cursor < 0)
                                    return
                                bodyField.text = form.body
                                editor.cursorPosition = cursor
                            }
                        }
                    }
                    ElegantTextField {
                        id: bodyField
                        objectName: "bodyField"
                        width: parent.width
                        hint: "Hello {{1}}, your order {{2}} is confirmed."
                        minLines: 3
                        maxLines: 5
                        maxLength: form.maxBodyCharacters
                        text: form.body
                        errorText: page.errorOf("body")
                        onEditorFocusedChanged: if (editorFocused) page.bodyTouched = true
                        onEdited: t => form.setBody(t)
                    }
                    AppText {
                        visible: form.blanks.length > 0
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: "Example values for each blank (WhatsApp needs these to review your template)"
                        textStyle: "labelMedium"
                        color: AppTheme.txtSecondary
                    }
                    Repeater {
                        model: form.blanks
                        delegate: ElegantTextField {
                            required property int modelData
                            objectName: "exampleField_" + modelData
                            width: fields.width - 32
                            label: "Blank {{" + modelData + "}} example"
                            hint: "e.g. John"
                            text: form.exampleOf(modelData)
                            onEdited: t => form.setExample(modelData, t)
                        }
                    }
                }

                FormCard {
                    width: parent.width
                    TemplateToggleSection {
                        objectName: "headerSection"
                        width: parent.width
                        title: "Header (optional)"
                        description: "A short title shown above the body"
                        checked: form.headerOn
                        onToggled: on => form.headerOn = on
                        ElegantTextField {
                            objectName: "headerField"
                            width: parent.width
                            label: "Header text"
                            hint: "Order update"
                            maxLength: 60
                            text: form.header
                            onEdited: t => form.header = t
                        }
                    }
                }

                FormCard {
                    width: parent.width
                    TemplateToggleSection {
                        objectName: "footerSection"
                        width: parent.width
                        title: "Footer (optional)"
                        description: "A short note shown below the body"
                        checked: form.footerOn
                        onToggled: on => form.footerOn = on
                        ElegantTextField {
                            objectName: "footerField"
                            width: parent.width
                            label: "Footer text"
                            hint: "Reply STOP to unsubscribe"
                            maxLength: 60
                            text: form.footer
                            onEdited: t => form.footer = t
                        }
                    }
                }

                FormCard {
                    width: parent.width
                    spacing: 10
                    Item {
                        width: parent.width
                        height: Math.max(addButton.implicitHeight, 32)
                        ElegantSectionLabel { anchors.verticalCenter: parent.verticalCenter; text: "Buttons (optional)" }
                        TextActionButton {
                            id: addButton
                            objectName: "addButtonButton"
                            visible: form.canAddButton
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: "+ Add button"
                            textColor: AppTheme.accent
                            onClicked: { addMenu.anchor = addButton; addMenu.open() }
                        }
                    }
                    AppText {
                        objectName: "noButtons"
                        visible: form.buttons.length === 0
                        text: "No buttons added yet. Up to 3 buttons total."
                        color: AppTheme.txtTertiary
                    }
                    Repeater {
                        model: form.buttons
                        delegate: TemplateButtonCard {
                            required property var modelData
                            required property int index
                            objectName: "buttonCard_" + index
                            buttonIndex: index
                            width: fields.width - 32
                            button: modelData
                            errors: form.buttonErrors[index] || ({})
                            spacing: 10
                            onFieldEdited: (i, field, text) => form.setButtonField(i, field, text)
                            onRemoveClicked: i => form.removeButton(i)
                        }
                    }
                }

                Item {
                    width: parent.width
                    height: submit.implicitHeight
                    PrimaryButton {
                        id: submit
                        objectName: "submitButton"
                        anchors.right: parent.right
                        text: form.busy ? "" : form.submitLabel
                        enabled: !form.busy
                        onClicked: form.submit()
                        SpinnerIndicator {
                            anchors.centerIn: parent
                            width: 16
                            height: 16
                            visible: form.busy
                        }
                    }
                }
            }
        }
    }

    ElegantPopup {
        id: addMenu
        objectName: "addButtonMenu"
        align: "end"
        menuWidth: 200
        items: form.buttonTypes
        onSelected: value => form.addButton(value)
    }
}
