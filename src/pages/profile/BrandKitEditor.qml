import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Profile

// The form of one brand kit, editing its holder in place: name, the default switch, the five file
// slots, fonts with the licence box, colours, typography, legal footer and house tone, then Cancel
// and Save. Read-only forms show no switch, no marks and no buttons. Files upload as they are
// picked; Save waits until none is uploading, and while the page runs another kit action (a save
// of another card, a default set, a removal), which would not let it start.
Column {
    id: form
    property KitEditorState editor
    property BrandKitPageViewModel viewModel
    property string key
    property bool editable: false
    signal cancelRequested()

    spacing: 12
    padding: 16

    readonly property real inner: width - 32
    // The slot's file id ("" when empty) and whether it uploads, read from the holder's maps.
    function fileOf(slot) { return form.editor ? (form.editor.fileIds[slot] || "") : "" }
    function uploadingOf(slot) { return form.editor ? !!form.editor.uploads[slot] : false }

    // A new kit's form opens with the keys in its name (the button that opened it is gone).
    function takeKeys() { nameField.forceActiveFocus(Qt.OtherFocusReason) }

    ElegantSectionLabel { text: "Name" }
    ElegantTextField {
        id: nameField
        objectName: "kitName"
        width: form.inner
        hint: "e.g. Main brand, Summer line"
        readOnly: !form.editable
        text: form.editor ? form.editor.name : ""
        onEdited: t => form.editor.name = t
    }
    AbstractButton {
        id: defaultToggle
        objectName: "defaultToggle"
        visible: form.editable
        width: form.inner
        height: 48
        focusPolicy: Qt.StrongFocus
        Accessible.name: "Default kit"
        onClicked: form.editor.isDefault = !form.editor.isDefault
        background: FocusRing { control: defaultToggle; ringRadius: 8 }
        contentItem: Item {
            ElegantSwitch {
                id: defaultSwitch
                objectName: "defaultSwitch"
                anchors.verticalCenter: parent.verticalCenter
                checked: form.editor ? form.editor.isDefault : false
                focusPolicy: Qt.NoFocus
                onToggled: form.editor.isDefault = checked
            }
            Column {
                x: defaultSwitch.width + 8
                anchors.verticalCenter: parent.verticalCenter
                AppText { text: "Default kit"; textStyle: "labelLarge"; weight: 600; color: AppTheme.txtPrimary }
                AppText { text: ShellTheme.assistantName + " uses this kit unless you pick another."; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
            }
        }
    }

    ElegantSectionLabel { text: "Visual assets" }
    Grid {
        columns: 2
        spacing: 8
        Repeater {
            model: [
                { slot: "logo", label: "Logo", hint: "PNG or SVG", icon: "assets/icons/ui_image.svg" },
                { slot: "monogram", label: "Monogram", hint: "PNG or SVG", icon: "assets/icons/ui_image.svg" },
                { slot: "letterhead", label: "Letterhead", hint: ".docx master", icon: "assets/icons/documents.svg" },
                { slot: "deck", label: "Deck template", hint: ".pptx master", icon: "assets/icons/documents.svg" }
            ]
            delegate: UploadZone {
                required property var modelData
                objectName: "zone_" + modelData.slot
                width: (form.inner - 8) / 2
                label: modelData.label
                hint: modelData.hint
                iconAsset: modelData.icon
                editable: form.editable
                hasFile: form.fileOf(modelData.slot) !== ""
                uploading: form.uploadingOf(modelData.slot)
                onClicked: if (tappable) form.viewModel.pickAsset(form.key, modelData.slot)
                onCleared: form.viewModel.clearSlot(form.key, modelData.slot)
            }
        }
    }
    UploadZone {
        objectName: "zone_watermark"
        width: form.inner
        label: "Watermark"
        hint: "PNG with transparency"
        editable: form.editable
        hasFile: form.fileOf("watermark") !== ""
        uploading: form.uploadingOf("watermark")
        onClicked: if (tappable) form.viewModel.pickAsset(form.key, "watermark")
        onCleared: form.viewModel.clearSlot(form.key, "watermark")
    }

    ElegantSectionLabel { text: "Fonts" }
    AppText {
        width: form.inner
        text: "Upload your licensed font files. " + ShellTheme.assistantName + " uses them in branded documents."
        textStyle: "bodySmall"
        color: AppTheme.txtSecondary
        wrapMode: Text.Wrap
    }
    Repeater {
        model: form.editor ? form.editor.fontFileIds : []
        delegate: Item {
            required property int index
            objectName: "fontRow_" + index
            width: form.inner
            height: 32
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Font " + (index + 1) + "  (uploaded)"
                color: AppTheme.txtPrimary
            }
            ShellIconButton {
                objectName: "removeFont_" + index
                visible: form.editable
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                iconSize: 12
                svgAsset: "assets/icons/ui_close.svg"
                tip: "Remove font " + (index + 1)
                onClicked: form.viewModel.removeFont(form.key, index)
            }
        }
    }
    Row {
        spacing: 8
        ElegantCheckBox {
            id: attest
            objectName: "fontAttestation"
            checked: form.editor ? form.editor.fontLicenseAttested : false
            enabled: form.editable
            Accessible.name: "I have the right to use these fonts in commercial documents."
            onToggled: form.editor.fontLicenseAttested = checked
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            width: form.inner - attest.width - 8
            text: "I have the right to use these fonts in commercial documents."
            color: AppTheme.txtPrimary
            wrapMode: Text.Wrap
            MouseArea {
                anchors.fill: parent
                enabled: form.editable
                onClicked: form.editor.fontLicenseAttested = !form.editor.fontLicenseAttested
            }
        }
    }
    Row {
        spacing: 12
        readonly property bool fontsUploading: form.uploadingOf("font")
        SpinnerIndicator { objectName: "fontSpinner"; visible: parent.fontsUploading; width: 18; height: 18; anchors.verticalCenter: parent.verticalCenter }
        TextActionButton {
            objectName: "addFonts"
            visible: !parent.fontsUploading
            text: "Add font files"
            textColor: form.editable && attest.checked ? AppTheme.accent : AppTheme.txtTertiary
            onClicked: form.viewModel.pickFonts(form.key)
        }
        AppText {
            objectName: "attestHint"
            visible: form.editable && !attest.checked
            anchors.verticalCenter: parent.verticalCenter
            text: "Check the box above first"
            textStyle: "bodySmall"
            color: AppTheme.txtTertiary
        }
    }

    ElegantSectionLabel { text: "Brand colors" }
    AppText { text: "Hex codes, e.g. #D97548. Leave blank to skip."; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
    Row {
        spacing: 8
        ElegantTextField {
            objectName: "colorPrimary"
            width: (form.inner - 16) / 3
            label: "Primary"
            hint: "#000000"
            readOnly: !form.editable
            text: form.editor ? form.editor.primaryColor : ""
            onEdited: t => form.editor.primaryColor = t
        }
        ElegantTextField {
            objectName: "colorSecondary"
            width: (form.inner - 16) / 3
            label: "Secondary"
            hint: "#FFFFFF"
            readOnly: !form.editable
            text: form.editor ? form.editor.secondaryColor : ""
            onEdited: t => form.editor.secondaryColor = t
        }
        ElegantTextField {
            objectName: "colorAccent"
            width: (form.inner - 16) / 3
            label: "Accent"
            hint: "#D97548"
            readOnly: !form.editable
            text: form.editor ? form.editor.accentColor : ""
            onEdited: t => form.editor.accentColor = t
        }
    }

    ElegantSectionLabel { text: "Typography" }
    Row {
        spacing: 8
        ElegantTextField {
            objectName: "bodyFont"
            width: (form.inner - 8) / 2
            label: "Body font"
            hint: "e.g. Helvetica Neue"
            readOnly: !form.editable
            text: form.editor ? form.editor.bodyFont : ""
            onEdited: t => form.editor.bodyFont = t
        }
        ElegantTextField {
            objectName: "headingFont"
            width: (form.inner - 8) / 2
            label: "Heading font"
            hint: "e.g. Playfair Display"
            readOnly: !form.editable
            text: form.editor ? form.editor.headingFont : ""
            onEdited: t => form.editor.headingFont = t
        }
    }

    ElegantSectionLabel { text: "Legal footer" }
    ElegantTextField {
        objectName: "legalFooter"
        width: form.inner
        maxLines: 3
        hint: "Optional disclaimer or copyright line"
        readOnly: !form.editable
        text: form.editor ? form.editor.legalFooter : ""
        onEdited: t => form.editor.legalFooter = t
    }
    ElegantSectionLabel { text: "House tone" }
    ElegantTextField {
        objectName: "houseTone"
        width: form.inner
        maxLines: 2
        hint: "e.g. \"Confident but approachable.\""
        readOnly: !form.editable
        text: form.editor ? form.editor.houseTone : ""
        onEdited: t => form.editor.houseTone = t
    }

    Item {
        visible: form.editable
        width: form.inner
        height: 44
        Row {
            anchors.right: parent.right
            spacing: 8
            TextActionButton {
                objectName: "cancelKit"
                anchors.verticalCenter: parent.verticalCenter
                text: "Cancel"
                enabled: !!form.editor && !form.editor.saving
                onClicked: form.cancelRequested()
            }
            PrimaryButton {
                objectName: "saveKit"
                width: 96
                text: form.editor && form.editor.saving ? "" : "Save"
                enabled: !!form.editor && !form.editor.saving && !form.editor.anyUploading && !!form.viewModel && !form.viewModel.busy
                onClicked: form.viewModel.save(form.key)
                SpinnerIndicator { anchors.centerIn: parent; width: 16; height: 16; visible: !!form.editor && form.editor.saving }
            }
        }
    }
}
