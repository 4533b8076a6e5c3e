import QtQuick
import App.Theme
import App.Views.Settings

// "/onboarding/complete": what the walk set up, from its summary, and the way to the dashboard.
OnboardingChromeShell {
    id: page
    objectName: "onboardingCompletePage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: complete
    OnboardingCompleteViewModel { id: complete; completion: page.inputs.completion }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.implicitHeight + 64
        clip: true
        Column {
            id: column
            x: Math.max(24, (scroller.width - width) / 2)
            y: 32
            width: Math.min(560, scroller.width - 48)
            spacing: 16
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
                text: "You're set up. The engine is at work for you."; textStyle: "headlineLarge" }
            AppText { objectName: "completeHeroLine"; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
                textFormat: Text.PlainText; text: complete.heroLine; color: AppTheme.txtSecondary }
            CleanContainer {
                width: parent.width
                padding: 16
                Column {
                    id: rowsColumn
                    width: parent.width
                    spacing: 14
                    Repeater {
                        model: complete.rows
                        delegate: Row {
                            required property var modelData
                            required property int index
                            objectName: "completeRow" + index
                            spacing: 14
                            AppText { width: 44; text: String(modelData.count); textStyle: "headlineMedium"; color: AppTheme.accent }
                            Column {
                                width: rowsColumn.width - 58
                                AppText { width: parent.width; text: modelData.title; weight: 600; wrapMode: Text.Wrap }
                                AppText { width: parent.width; text: modelData.detail; textFormat: Text.PlainText; textStyle: "bodySmall"
                                    wrapMode: Text.Wrap; color: AppTheme.txtTertiary }
                            }
                        }
                    }
                }
            }
            PrimaryButton {
                objectName: "open-dashboard-button"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Open dashboard"
                onClicked: complete.openDashboard()
            }
        }
    }
}
