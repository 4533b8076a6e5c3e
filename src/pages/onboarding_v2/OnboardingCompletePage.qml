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
            SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 56; height: 56; source: "assets/icons/ui_seal_check.svg"; color: AppTheme.accentAdaptedFor(AppTheme.isDark, "#3D4A94") }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
                text: "You're set up. The engine is at work for you."; textStyle: "headlineLarge" }
            AppText { objectName: "completeHeroLine"; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
                textFormat: Text.PlainText; text: complete.heroLine; color: AppTheme.txtSecondary }
            CleanContainer {
                width: parent.width
                padding: 8
                Column {
                    id: rowsColumn
                    width: parent.width
                    Repeater {
                        model: complete.rows
                        // Rows 1 and 3 (from 0) are striped.
                        delegate: Rectangle {
                            required property var modelData
                            required property int index
                            objectName: "completeRow" + index
                            width: rowsColumn.width
                            height: rowLine.implicitHeight + 24
                            radius: 8
                            color: index % 2 === 1 ? AppTheme.bgSecondary : "transparent"
                            Row {
                                id: rowLine
                                x: 12; y: 12
                                width: parent.width - 24
                                AppText { width: 56; text: String(modelData.count); textStyle: "headlineMedium"; weight: 700; color: AppTheme.accentAdaptedFor(AppTheme.isDark, "#3D4A94") }
                                Column {
                                    width: parent.width - 56
                                    AppText { width: parent.width; text: modelData.title; weight: 600; wrapMode: Text.Wrap }
                                    AppText { width: parent.width; text: modelData.detail; textFormat: Text.PlainText; textStyle: "bodySmall"
                                        wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; color: AppTheme.txtTertiary }
                                }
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
