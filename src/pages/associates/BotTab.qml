import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Supporters

// Category I: the leader's own supporter card, generated, shared and made anew, and how
// recruiting works.
Flickable {
    id: tab
    objectName: "botTab"
    property color accent: "#6A3D94"
    property alias viewModel: bot
    signal refreshPage()
    contentWidth: width
    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.DragOverBounds

    BotTabViewModel { id: bot }
    Component.onCompleted: bot.checkExistingCard()
    PullToRefresh { target: tab; color: tab.accent; onRefresh: tab.refreshPage() }

    Column {
        id: column
        x: 24
        y: 8
        width: tab.width - 48
        spacing: 14
        AppText { text: "Bot (Category I)"; textStyle: "titleMedium"; weight: 700; color: AppTheme.txtPrimary }
        AppText { width: parent.width; wrapMode: Text.Wrap; text: "Full access supporters with comprehensive campaign involvement."; color: AppTheme.txtSecondary }
        // Both cards keep their contents off their edges.
        CleanContainer {
            objectName: "botCardBox"
            width: parent.width
            padding: 16
            Loader {
                width: parent.width
                sourceComponent: bot.loading ? loadingCard : bot.cardError !== "" ? errorCard : !bot.hasCard ? noCard : cardView
            }
        }
        CleanContainer {
            objectName: "botStepsBox"
            width: parent.width
            padding: 16
            Column {
                objectName: "botSteps"
                width: parent.width
                spacing: 12
                Row {
                    spacing: 8
                    SvgIcon { width: 20; height: 20; source: "assets/icons/help.svg"; color: tab.accent }
                    AppText { text: "How it works"; weight: 700; color: AppTheme.txtPrimary }
                }
                Repeater {
                    model: [
                        { n: "1", title: "Generate Card", text: "Create your unique " + bot.cardName + " with QR code." },
                        { n: "2", title: "Share with Supporters", text: "Share the QR code or link with potential supporters." },
                        { n: "3", title: "Confirm Support", text: "Supporters scan the code and confirm their support relationship." },
                        { n: "4", title: "Manage Team", text: "View and manage your confirmed supporters from the Supporters tab." }
                    ]
                    delegate: Row {
                        id: step
                        required property var modelData
                        spacing: 10
                        Rectangle {
                            width: 24; height: 24; radius: 6
                            color: tab.accent
                            AppText { anchors.centerIn: parent; text: step.modelData.n; weight: 700; color: "white" }
                        }
                        Column {
                            width: column.width - 34 - 32
                            AppText { text: step.modelData.title; weight: 600; color: AppTheme.txtPrimary }
                            AppText { width: parent.width; wrapMode: Text.Wrap; text: step.modelData.text; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: loadingCard
        Column {
            objectName: "botLoading"
            spacing: 10
            topPadding: 16
            bottomPadding: 16
            SpinnerIndicator { anchors.horizontalCenter: parent.horizontalCenter; width: 28; height: 28 }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Loading your " + bot.cardName + "..."; color: AppTheme.txtSecondary }
        }
    }
    Component {
        id: errorCard
        Column {
            objectName: "botError"
            spacing: 10
            SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 32; height: 32; source: "assets/icons/ui_alert.svg"; color: "#E53E3E" }
            // A refusal: its heading above its words, and no "Try Again" (it would be refused again).
            AppText { objectName: "botRefusalTitle"; visible: bot.refused; anchors.horizontalCenter: parent.horizontalCenter; text: bot.refusalTitle; weight: 600; color: AppTheme.txtPrimary }
            AppText { objectName: "botErrorText"; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: bot.cardError; color: AppTheme.markedErrorText }
            CleanButton { objectName: "botTryAgain"; visible: !bot.refused; anchors.horizontalCenter: parent.horizontalCenter; text: "Try Again"; onClicked: bot.checkExistingCard() }
        }
    }
    Component {
        id: noCard
        Column {
            objectName: "botNoCard"
            spacing: 10
            SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 40; source: "assets/icons/crown.svg"; color: tab.accent }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: (bot.canManage ? "Generate Your " : "No ") + bot.cardName + (bot.canManage ? "" : " yet"); textStyle: "titleSmall"; weight: 700; color: AppTheme.txtPrimary }
            AppText { objectName: "botNoCardText"; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; color: AppTheme.txtSecondary
                text: bot.canManage ? "Create a shareable QR code that supporters can scan to join your team." : "Someone who may manage the supporters can generate it." }
            CleanButton { objectName: "botGenerate"; visible: bot.canManage; anchors.horizontalCenter: parent.horizontalCenter; text: "Generate Card"; onClicked: bot.generateCard() }
        }
    }
    Component {
        id: cardView
        Column {
            objectName: "botCard"
            spacing: 12
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Your " + bot.cardName; textStyle: "titleSmall"; weight: 700; color: AppTheme.txtPrimary }
            QrImageBox { objectName: "botQr"; anchors.horizontalCenter: parent.horizontalCenter; qrCode: bot.qrCode }
            AppText { objectName: "botCardId"; anchors.horizontalCenter: parent.horizontalCenter; text: "Card ID: " + bot.cardId; color: AppTheme.txtSecondary }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                CleanButton { objectName: "botShare"; variant: "secondary"; text: "Share"; onClicked: bot.shareCard() }
                CleanButton { objectName: "botCopy"; variant: "secondary"; text: "Copy Link"; onClicked: bot.copyLink() }
            }
            CleanButton { objectName: "botRefresh"; visible: bot.canManage; anchors.horizontalCenter: parent.horizontalCenter; variant: "outline"; text: "Refresh Card"; onClicked: bot.refreshCard() }
        }
    }
}
