import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// "/debug/fcm": the push diagnostics. A running log of every action, the service's test push and
// credential check, the permission request and device registration, the history of notifications
// that failed to be handled, and a local notification of each kind. Opened by its path only.
AppScaffold {
    id: page
    objectName: "fcmDebugPage"
    property var route: ({})
    readonly property alias viewModel: fcm
    title: "FCM Debug"
    showBack: true
    scrollable: true
    actions: [rerunAction, dashboardAction]

    FCMDebugPageViewModel {
        id: fcm
        onScrollToEndRequested: scrollDelay.restart()
    }
    Component.onCompleted: fcm.start()

    Component {
        id: rerunAction
        ShellIconButton { objectName: "fcmRerunAction"; svgAsset: "assets/icons/ui_refresh.svg"; iconSize: 18; tint: AppTheme.txtSecondary; tip: "Run diagnostics again"; onClicked: fcm.runInitialDiagnostics() }
    }
    Component {
        id: dashboardAction
        ShellIconButton { objectName: "fcmDashboardAction"; svgAsset: "assets/icons/home.svg"; iconSize: 18; tint: AppTheme.txtSecondary; tip: "Dashboard"; onClicked: AppScope.router.go("/dashboard") }
    }

    // The log moves to its end 100 ms after an action, easing out over 300 ms.
    Timer {
        id: scrollDelay
        interval: 100
        onTriggered: {
            const end = Math.max(0, logList.contentHeight - logList.height)
            scrollAnimation.stop()
            scrollAnimation.to = end
            scrollAnimation.start()
        }
    }
    NumberAnimation { id: scrollAnimation; target: logList; property: "contentY"; duration: 300; easing.type: Easing.OutCubic }

    component SectionCard: CleanContainer {
        width: parent ? parent.width : 0
        padding: 16
    }
    component ActionButton: CleanButton {
        variant: "secondary"
        leftPadding: 14
        rightPadding: 14
        topPadding: 10
        bottomPadding: 10
        enabled: !fcm.busy
    }

    Column {
        id: content
        width: Math.min(900, parent.width - 32)
        x: (parent.width - width) / 2
        topPadding: 16
        bottomPadding: 24
        spacing: 16

        SectionCard {
            Column {
                width: parent.width
                spacing: 12
                AppText { text: "FCM Actions"; textStyle: "titleMedium"; weight: 600 }
                Flow {
                    width: parent.width
                    spacing: 8
                    ActionButton { objectName: "registerDeviceButton"; text: "Register Device"; onClicked: fcm.registerDevice() }
                    ActionButton { objectName: "verifyCredentialsButton"; text: "Verify Server Credentials"; onClicked: fcm.verifyServerCredentials() }
                    ActionButton { objectName: "requestPermissionsButton"; text: "Request Permissions"; onClicked: fcm.requestPermissions() }
                    ActionButton { objectName: "sendTestButton"; text: "Send Test Notification"; onClicked: fcm.sendTestNotification() }
                }
            }
        }

        SectionCard {
            Column {
                width: parent.width
                spacing: 12
                AppText { text: "Notification Payload Tester"; textStyle: "titleMedium"; weight: 600 }
                AppText { text: "Test different notification types locally:"; color: AppTheme.txtSecondary }
                Flow {
                    objectName: "testerButtons"
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: fcm.notificationTypes
                        delegate: ActionButton {
                            required property string modelData
                            objectName: "tester_" + modelData
                            text: modelData
                            labelSize: 12
                            onClicked: fcm.testNotificationType(modelData)
                        }
                    }
                }
            }
        }

        SectionCard {
            Column {
                width: parent.width
                spacing: 12
                Item {
                    width: parent.width
                    height: clearButton.height
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: "Failed Notifications"; textStyle: "titleMedium"; weight: 600 }
                    ActionButton {
                        id: clearButton
                        objectName: "clearHistoryButton"
                        anchors.right: parent.right
                        text: "Clear History"
                        onClicked: fcm.clearFailedNotifications()
                    }
                }
                AppText {
                    objectName: "noFailedNotifications"
                    visible: fcm.failedNotifications.length === 0
                    text: "No failed notifications recorded"
                    color: AppTheme.txtSecondary
                }
                ListView {
                    id: records
                    objectName: "failedNotificationList"
                    visible: fcm.failedNotifications.length > 0
                    width: parent.width
                    height: 200
                    clip: true
                    spacing: 8
                    model: fcm.failedNotifications
                    ScrollBar.vertical: ScrollBar {}
                    delegate: Rectangle {
                        required property var modelData
                        required property int index
                        objectName: "failedRecord" + index
                        width: records.width
                        height: recordText.implicitHeight + 20
                        radius: 8
                        color: AppTheme.isDark ? "#3A2022" : "#FDECEC"
                        Column {
                            id: recordText
                            x: 12; y: 10
                            width: parent.width - 24
                            spacing: 2
                            AppText { objectName: "recordTitle"; width: parent.width; text: modelData.title; weight: 600; textFormat: Text.PlainText; elide: Text.ElideRight }
                            AppText { width: parent.width; text: modelData.body; textFormat: Text.PlainText; wrapMode: Text.Wrap; textStyle: "bodySmall" }
                            AppText { width: parent.width; text: "Error: " + modelData.error; textFormat: Text.PlainText; wrapMode: Text.Wrap; textStyle: "bodySmall"; color: "#D32F2F" }
                            AppText { objectName: "recordTime"; text: "Time: " + modelData.time; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
                            AppText { objectName: "recordId"; text: "ID: " + modelData.id; textFormat: Text.PlainText; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
                        }
                    }
                }
            }
        }

        SectionCard {
            height: 300
            Column {
                width: parent.width
                height: 300 - 32
                spacing: 10
                AppText { id: logTitle; text: "Diagnostic Logs"; size: 18; weight: 700 }
                Rectangle {
                    width: parent.width
                    height: parent.height - logTitle.height - 10
                    radius: 8
                    color: "black"
                    ListView {
                        id: logList
                        objectName: "diagnosticLog"
                        anchors.fill: parent
                        anchors.margins: 8
                        clip: true
                        model: fcm.log
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollBar.vertical: ScrollBar {}
                        delegate: Text {
                            required property string modelData
                            width: logList.width
                            text: modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.WrapAnywhere
                            color: "white"
                            font.family: AppTheme.monoFontFamily
                            font.pixelSize: 12
                        }
                    }
                }
            }
        }
    }
}
