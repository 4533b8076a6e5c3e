import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// Before anything is researched: who the service believes the owner is, to confirm ("Yes, that's
// me") or to put right in a few words ("Look me up"). The words typed stay when the field is
// closed and opened again.
ElegantCard {
    id: card
    objectName: "researchIdentityCard"
    // {label, value} per known fact.
    property var rows: []
    property bool submitting: false
    property bool showContext: false
    // The words of the context field, kept by the page; the field reports each edit.
    property string context
    signal contextEdited(string text)
    signal confirmed()
    signal submitted(string context)
    spacing: 14

    AppText {
        width: parent.width
        wrapMode: Text.Wrap
        text: "Before I look you up"
        textStyle: "headlineSmall"
        color: AppTheme.txtPrimary
    }
    AppText {
        width: parent.width
        wrapMode: Text.Wrap
        text: "I'm about to research this person. Make sure I have the right one."
        textStyle: "bodyMedium"
        color: AppTheme.txtSecondary
    }
    Rectangle {
        objectName: "identityHintBox"
        width: parent.width
        height: hintColumn.implicitHeight + 24
        radius: 8
        color: AppTheme.withAlpha(AppTheme.accent, 0.06)
        Column {
            id: hintColumn
            x: 12; y: 12
            width: parent.width - 24
            spacing: 8
            Repeater {
                model: card.rows
                delegate: Row {
                    objectName: "hintRow"
                    required property var modelData
                    width: hintColumn.width
                    spacing: 8
                    AppText {
                        objectName: "hintLabel"
                        width: 80
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: modelData.label
                        textStyle: "labelSmall"
                        color: AppTheme.txtTertiary
                    }
                    AppText {
                        objectName: "hintValue"
                        width: parent.width - 88
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: modelData.value
                        textStyle: "bodyMedium"
                        color: AppTheme.txtPrimary
                    }
                }
            }
        }
    }
    // Collapsed.
    PrimaryButton {
        objectName: "identityConfirm"
        visible: !card.showContext
        width: parent.width
        text: "Yes, that's me"
        onClicked: card.confirmed()
    }
    Item {
        visible: !card.showContext
        width: parent.width
        height: visible ? addContext.implicitHeight : 0
        TextActionButton {
            id: addContext
            objectName: "identityAddContext"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Add more context"
            textColor: AppTheme.accent
            onClicked: { card.showContext = true; contextField.forceActiveFocus() }
        }
    }
    // Expanded.
    ElegantTextField {
        id: contextField
        objectName: "identityContext"
        visible: card.showContext
        width: parent.width
        minLines: 2
        maxLines: 4
        hint: "Your name, what you do, and a link if you have one."
        enabled: !card.submitting
        text: card.context
        onTextChanged: if (text !== card.context) card.contextEdited(text)
    }
    Item {
        visible: card.showContext
        width: parent.width
        height: visible ? lookUp.height : 0
        Row {
            anchors.right: parent.right
            spacing: 12
            TextActionButton {
                objectName: "identityCancel"
                anchors.verticalCenter: parent.verticalCenter
                text: "Cancel"
                enabled: !card.submitting
                onClicked: card.showContext = false
            }
            PrimaryButton {
                id: lookUp
                objectName: "identityLookUp"
                text: card.submitting ? "" : "Look me up"
                enabled: !card.submitting
                onClicked: if (!card.submitting) card.submitted(contextField.text)
                SpinnerIndicator {
                    objectName: "identitySpinner"
                    anchors.centerIn: parent
                    width: 16; height: 16
                    visible: card.submitting
                    color: "white"
                }
            }
        }
    }
}
