import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme
import App.Views.Common
import App.Views.Contact

// "/contact": the contact form in the sign-in layout, open without signing in. Back (the top
// bar's control, Escape, or a sent lead) returns to the page below, else to the dashboard when
// signed in as the page opened, else to sign-in.
Item {
    id: page
    objectName: "contactUsPage"
    property var route: ({})
    focus: true
    Keys.onEscapePressed: exit.leave()
    // Escape reaches the page once it is shown, whichever control had the focus before.
    StackView.onActivated: forceActiveFocus()
    Component.onCompleted: forceActiveFocus()

    ContactPageExit { id: exit }

    AuthLayout {
        anchors.fill: parent
        title: "Get in touch"
        subtitle: "Drop your email and we'll reach out shortly. Add a line about what's on your mind if you'd like the first reply to actually be useful."
        showBackButton: true
        backAction: function() { exit.leave() }

        ContactFormContent { onSubmitted: exit.leave() }
    }
}
