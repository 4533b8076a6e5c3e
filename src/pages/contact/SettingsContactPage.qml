import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme
import App.Views.Contact

// "/settings/contact": the contact form in the shell, at most 600 wide.
AppScaffold {
    id: page
    objectName: "settingsContactPage"
    property var route: ({})
    title: "Contact us"
    showBack: true
    scrollable: true
    focus: true
    Keys.onEscapePressed: goBack()
    // Escape reaches the page once it is shown, whichever control had the focus before.
    StackView.onActivated: forceActiveFocus()
    Component.onCompleted: forceActiveFocus()

    Item {
        width: parent.width
        height: form.height + 48
        ContactFormContent {
            id: form
            y: 24
            width: Math.min(600, parent.width - 48)
            x: (parent.width - width) / 2
            onSubmitted: if (AppScope.router.canPop) AppScope.router.pop()
        }
    }
}
