import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// "/onboarding/qa-test": a preview of the interview for the step and substep of the query
// ("research" and "personal_background" when not given).
Rectangle {
    id: page
    objectName: "onboardingQATestPage"
    property var route
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    readonly property string stepId: inputs.stepId || "research"
    readonly property string substepId: inputs.substepId || "personal_background"
    color: AppTheme.bg

    PageTopBar {
        id: bar
        width: parent.width
        title: "Onboarding Q&A \u2014 Dev Preview"
        showBack: AppScope.router ? AppScope.router.canPop : false
        fallbackRoute: "/dashboard"
    }
    Flickable {
        id: flick
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        FocusFollower { flickable: flick }
        Column {
            id: column
            width: Math.min(640, flick.width - 48)
            x: (flick.width - width) / 2
            y: 24
            spacing: 24
            AppText {
                objectName: "qaTestLine"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: "Testing stepId=\"" + page.stepId + "\" / substepId=\"" + page.substepId + "\""
                color: AppTheme.txtSecondary
            }
            OnboardingQACard {
                width: parent.width
                stepId: page.stepId
                substepId: page.substepId
            }
            AppText {
                width: parent.width
                wrapMode: Text.Wrap
                text: "Cold-start: 10-30s while preflight research runs (orchestrate + extraction). Later turns: ~2s."
                textStyle: "labelSmall"
                color: AppTheme.txtTertiary
            }
        }
    }
}
