import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Supporters

// "/support-join/:cardId": the leader of a card, the pledge, and after it the office-bot
// registration or the way to the supporter's home.
PageScaffold {
    id: page
    objectName: "supportJoinPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: join
    title: "Support Leader"
    showBack: true

    SupportJoinViewModel {
        id: join
        cardId: page.inputs.cardId ? String(page.inputs.cardId) : ""
        onGoRoute: function(location) { if (AppScope.router) AppScope.router.go(location) }
    }
    Component.onCompleted: join.load()

    PageStates {
        anchors.fill: parent
        viewModel: join
        skeleton: Component { Item { SpinnerIndicator { anchors.centerIn: parent; width: 32; height: 32 } } }
        content: join.pledged ? successView : pledgeView
        onRetry: join.load()
    }

    Component {
        id: successView
        Item {
            Column {
                objectName: "joinSuccess"
                anchors.centerIn: parent
                width: Math.min(420, parent.width - 48)
                spacing: 14
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 72; height: 72; radius: 36
                    color: AppTheme.withAlpha("#0F7B0F", 0.14)
                    SvgIcon { anchors.centerIn: parent; width: 34; height: 34; source: "assets/icons/check.svg"; color: "#0F7B0F" }
                }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Successfully Confirmed!"; textStyle: "titleLarge"; weight: 700; color: AppTheme.txtPrimary }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "You are now supporting " + join.leaderName + " as a Goal Supporter"
                    color: AppTheme.txtSecondary
                }
                CleanButton {
                    objectName: "registerOfficeBot"
                    width: parent.width
                    variant: "outline"
                    text: "Register as Office Bot"
                    enabled: !join.busy
                    onClicked: join.registerOfficeBot()
                }
                PrimaryButton {
                    objectName: "goHome"
                    width: parent.width
                    text: "Go to Home"
                    onClicked: join.goHome()
                }
            }
        }
    }

    Component {
        id: pledgeView
        Flickable {
            id: scroller
            contentWidth: width
            contentHeight: pledgeColumn.implicitHeight + 48
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: pledgeColumn
                objectName: "pledgeView"
                x: Math.max(24, (scroller.width - width) / 2)
                y: 32
                width: Math.min(520, scroller.width - 48)
                spacing: 16
                ElegantCard {
                    width: parent.width
                    Column {
                        width: parent.width
                        spacing: 10
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 72; height: 72; radius: 36; clip: true
                            color: AppTheme.withAlpha(AppTheme.accent, 0.14)
                            AppText { anchors.centerIn: parent; visible: join.leaderAvatar === ""; text: join.leaderInitial; size: 28; weight: 700; color: AppTheme.accent }
                            Image { anchors.fill: parent; visible: join.leaderAvatar !== ""; source: join.leaderAvatar; fillMode: Image.PreserveAspectCrop }
                        }
                        AppText { objectName: "joinLeaderName"; anchors.horizontalCenter: parent.horizontalCenter; text: join.leaderName; textStyle: "titleMedium"; weight: 600; color: AppTheme.txtPrimary }
                        AppText {
                            visible: join.leaderIntroduction !== ""
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: join.leaderIntroduction
                            color: AppTheme.txtSecondary
                        }
                        Rectangle {
                            width: parent.width
                            height: 44
                            radius: 8
                            color: AppTheme.bgSecondary
                            AppText { anchors.centerIn: parent; text: "Show your support for this leader"; color: AppTheme.txtPrimary }
                        }
                    }
                }
                PrimaryButton {
                    objectName: "pledgeButton"
                    width: parent.width
                    text: join.busy ? "" : "Pledge My Support"
                    enabled: !join.busy
                    onClicked: join.pledge()
                    SpinnerIndicator { anchors.centerIn: parent; width: 18; height: 18; visible: join.busy }
                }
            }
        }
    }
}
