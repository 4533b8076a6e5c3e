import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Supporters

// "/support/enter": the person pastes the support link they were sent (or its slug); the card it
// names opens the join page.
PageScaffold {
    id: page
    objectName: "supportUrlEntryPage"
    property var route: ({})
    property alias viewModel: entry
    title: "Support someone"
    showBack: true

    SupportUrlEntryViewModel {
        id: entry
        onPushRoute: function(location) { if (AppScope.router) AppScope.router.push(location) }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            x: Math.max(24, (scroller.width - width) / 2)
            y: 32
            width: Math.min(520, scroller.width - 48)
            spacing: 16
            AppText { text: "Paste the link they sent you."; textStyle: "headlineSmall"; weight: 700; color: AppTheme.txtPrimary; width: parent.width; wrapMode: Text.Wrap }
            AppText {
                width: parent.width
                wrapMode: Text.Wrap
                text: "The person you want to support shared a link with you. Paste it here and we will take you to their page."
                color: AppTheme.txtSecondary
            }
            ElegantCard {
                width: parent.width
                Column {
                    width: parent.width
                    spacing: 8
                    ElegantTextField {
                        id: linkField
                        objectName: "supportLinkField"
                        width: parent.width
                        label: "Support link"
                        hint: entry.linkHint
                        focus: true
                        Component.onCompleted: forceActiveFocus()
                        onEdited: entry.edited()
                        onSubmitted: function(text) { entry.resolve(text) }
                    }
                    AppText {
                        objectName: "entryError"
                        visible: entry.errorMessage !== ""
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: entry.errorMessage
                        color: AppTheme.markedErrorText
                    }
                }
            }
            PrimaryButton {
                objectName: "continueButton"
                width: parent.width
                text: entry.lookingUp ? "Looking up…" : "Continue"
                enabled: !entry.lookingUp
                onClicked: entry.resolve(linkField.text)
            }
        }
    }
}
