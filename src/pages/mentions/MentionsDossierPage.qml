import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Reports

// "/mentions": the administrators' form for an ad-hoc mentions dossier on any subject, e-mailed
// as a PDF; everyone else sees the notice that it is an admin tool.
PageScaffold {
    id: page
    objectName: "mentionsDossierPage"
    property var route: ({})
    property alias viewModel: form
    readonly property real columnWidth: Math.min(720, width - 48)
    title: "Mentions Dossier"
    showBack: true

    MentionsDossierPageViewModel { id: form }
    ScreenContextRegistrar { id: screenContext; Component.onCompleted: form.bindScreenContext(screenContext) }
    // A field the user typed into keeps its own text; what the form clears after a request is put back.
    Connections {
        target: form
        function onFieldsChanged() {
            const fields = [[subjectField, form.subject], [recipientField, form.recipient], [aliasesField, form.aliases],
                            [twitterField, form.twitter], [linkedinField, form.linkedin], [regionsField, form.regions],
                            [languagesField, form.languages]]
            for (const [field, value] of fields)
                if (field.text !== value)
                    field.text = value
        }
    }

    Column {
        objectName: "adminNotice"
        visible: !form.isAdmin
        anchors.centerIn: parent
        width: Math.min(460, page.width - 48)
        spacing: 10
        SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 40; source: "assets/icons/ui_alert.svg"; color: AppTheme.txtTertiary }
        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Admin tool"; textStyle: "titleMedium"; weight: 600; color: AppTheme.txtPrimary }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Ad-hoc mention dossiers can only be triggered by administrators. Reach out if you need one generated for a meeting."
            color: AppTheme.txtSecondary
        }
    }

    Column {
        visible: form.isAdmin
        anchors.fill: parent
        PageIntroCard {
            id: intro
            width: parent.width
            cardId: "mentions"
            eyebrow: "Generate a one-off"
            title: "Mentions dossier"
            body: "Admin tool. Pick a Subject and I'll search news and social across the chosen regions, write up the highlights with sentiment, and email a PDF to whoever needs it."
            example: "the dossier for Priya before tomorrow's investor meeting, sent to the comms team."
        }
        Flickable {
            id: flick
            objectName: "dossierForm"
            width: parent.width
            height: parent.height - (intro.shown ? intro.height : 0)
            clip: true
            contentWidth: width
            contentHeight: body.height + 48
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: body
                x: (flick.width - width) / 2
                y: 16
                width: page.columnWidth
                spacing: 14
                AppText { text: "Request a real-time mentions report"; textStyle: "titleMedium"; weight: 700; color: AppTheme.txtPrimary }
                AppText { width: parent.width; wrapMode: Text.WordWrap; text: form.explainer; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
                ElegantTextField {
                    id: subjectField
                    objectName: "subjectField"
                    maxLength: form.nameLimit
                    width: parent.width
                    label: "Subject name"
                    hint: "e.g. Priya Raman, Harbour Lettings, Eastgate Card"
                    text: form.subject
                    errorText: form.subjectError
                    onEdited: t => form.subject = t
                }
                ElegantTextField {
                    id: recipientField
                    objectName: "recipientField"
                    maxLength: form.recipientLimit
                    width: parent.width
                    label: "Recipient email"
                    hint: "comms@example.com"
                    text: form.recipient
                    errorText: form.recipientError
                    onEdited: t => form.recipient = t
                }
                ElegantTextField {
                    id: aliasesField
                    objectName: "aliasesField"
                    width: parent.width
                    label: "Aliases (comma-separated, optional)"
                    hint: "Other names, brand variations, abbreviations"
                    text: form.aliases
                    onEdited: t => form.aliases = t
                }
                Row {
                    width: parent.width
                    spacing: 12
                    ElegantTextField {
                        id: twitterField
                        objectName: "twitterField"
                        maxLength: form.nameLimit
                        width: (parent.width - 12) / 2
                        label: "Twitter handle (optional)"
                        hint: "@handle"
                        text: form.twitter
                        onEdited: t => form.twitter = t
                    }
                    ElegantTextField {
                        id: linkedinField
                        objectName: "linkedinField"
                        maxLength: form.nameLimit
                        width: (parent.width - 12) / 2
                        label: "LinkedIn handle (optional)"
                        hint: "username or profile slug"
                        text: form.linkedin
                        onEdited: t => form.linkedin = t
                    }
                }
                Row {
                    width: parent.width
                    spacing: 12
                    ElegantTextField {
                        id: regionsField
                        objectName: "regionsField"
                        width: (parent.width - 12) / 2
                        label: "Regions (comma-separated)"
                        hint: "IN, US, GB"
                        text: form.regions
                        onEdited: t => form.regions = t
                    }
                    ElegantTextField {
                        id: languagesField
                        objectName: "languagesField"
                        width: (parent.width - 12) / 2
                        label: "Languages (comma-separated)"
                        hint: "en, hi, te"
                        text: form.languages
                        onEdited: t => form.languages = t
                    }
                }
                AppText { text: "Look-back window"; textStyle: "labelMedium"; weight: 600; color: AppTheme.txtSecondary }
                Item {
                    width: parent.width
                    height: periodFlow.implicitHeight
                    Flow {
                        id: periodFlow
                        width: Math.min(480, parent.width)
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 8
                        Repeater {
                            model: form.periods
                            AbstractButton {
                                id: periodChip
                                required property var modelData
                                objectName: "period_" + modelData.code
                                readonly property bool selected: form.period === modelData.code
                                activeFocusOnTab: true
                                Accessible.name: modelData.label
                                height: 34
                                width: periodLabel.implicitWidth + 24
                                onClicked: form.period = modelData.code
                                Keys.onReturnPressed: if (enabled) clicked()
                                Keys.onEnterPressed: if (enabled) clicked()
                                background: Rectangle {
                                    radius: 17
                                    color: periodChip.selected ? AppTheme.accent : AppTheme.bgSecondary
                                    border.width: 1
                                    border.color: periodChip.selected ? AppTheme.accent : AppTheme.bdrLight
                                    FocusRing { control: periodChip; ringRadius: 17 }
                                }
                                contentItem: Item {
                                    AppText { id: periodLabel; anchors.centerIn: parent; text: periodChip.modelData.label; textStyle: "labelMedium"; weight: 600; color: periodChip.selected ? "white" : AppTheme.txtSecondary }
                                }
                            }
                        }
                    }
                }
                PrimaryButton {
                    id: submit
                    objectName: "requestDossier"
                    width: parent.width
                    buttonHeight: 44
                    text: form.busy ? "" : "Request dossier"
                    enabled: !form.busy
                    onClicked: form.submit()
                    SpinnerIndicator { objectName: "submitSpinner"; visible: form.busy; anchors.centerIn: parent; width: 18; height: 18; color: "white" }
                }
            }
        }
    }
}
