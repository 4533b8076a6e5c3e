import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// The onboarding pages' options: skip for now, don't show again, or finished already.
ShellIconButton {
    id: action
    objectName: "onboardingSkipAction"
    svgAsset: "assets/icons/ui_more.svg"
    iconSize: 18
    tint: AppTheme.txtSecondary
    tip: "Onboarding options"
    enabled: !skip.busy
    OnboardingSkip { id: skip }
    onClicked: menu.popup(action, 0, action.height)
    Menu {
        id: menu
        MenuItem { text: "Skip for now"; onTriggered: skip.choose("skip_now") }
        MenuItem { text: "Don't show again"; onTriggered: skip.choose("dont_show") }
        MenuItem { text: "I finished this already"; onTriggered: skip.choose("finished") }
    }
}
