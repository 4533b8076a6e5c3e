import QtQuick
import App.Core
import App.Theme

// The error state of a page or list: a short title, a first-person message and at most one
// action ("retry": "Try again", "reconnect": "Open Connections", "signIn": "Sign in", "none").
// `title`, `message` and `cta` come from the error translation of the failure.
Item {
    id: view
    property string title: "Something went wrong"
    property string message: "I couldn't load this just now. Please try again."
    property string cta: "retry"
    property bool canRetry: true
    // The room kept either side on a wide window; a narrow column (a sidebar) keeps none.
    property real sideInset: 96
    signal retry()
    implicitWidth: 480
    implicitHeight: card.implicitHeight + 40

    CenteredOnDesktop {
        anchors.fill: parent
        sideInset: view.sideInset
        ElegantCard {
            id: card
            x: 20
            y: 20
            width: parent.width - 40
            padding: 16
            accentColor: AppTheme.accent
            ElegantSectionLabel { objectName: "errorTitle"; width: parent.width; text: view.title; wrapMode: Text.Wrap; maximumLineCount: 2 }
            Item { width: 1; height: 6 }
            AppText {
                objectName: "errorMessage"
                width: parent.width
                text: view.message
                textStyle: "bodyMedium"
                color: AppTheme.txtSecondary
                wrapMode: Text.Wrap
                maximumLineCount: 6
            }
            Item { width: 1; height: 16; visible: view.cta !== "none" }
            DialogButtonRow {
                visible: view.cta !== "none"
                width: parent.width
                PrimaryButton {
                    objectName: "errorAction"
                    text: view.cta === "reconnect" ? "Open Connections" : view.cta === "signIn" ? "Sign in" : "Try again"
                    enabled: view.cta !== "retry" || view.canRetry
                    onClicked: {
                        if (view.cta === "retry") view.retry()
                        else if (AppScope.router) AppScope.router.go(view.cta === "reconnect" ? "/settings" : "/login")
                    }
                }
            }
        }
    }
}
