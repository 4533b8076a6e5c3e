import QtQuick
import App.Theme

// The onboarding pages' options: skip for now, don't show again, or finished already, in the
// theme's menu (both themes, keyboard and focus ring as every other menu of the app).
ShellIconButton {
    id: action
    objectName: "onboardingSkipAction"
    svgAsset: "assets/icons/ui_more.svg"
    iconSize: 18
    tint: AppTheme.txtSecondary
    tip: "Onboarding options"
    enabled: !skip.busy
    OnboardingSkip { id: skip }
    onClicked: { menu.anchor = action; menu.open() }
    ElegantPopup {
        id: menu
        objectName: "onboardingSkipMenu"
        align: "end"
        menuWidth: 240
        items: [
            { value: "skip_now", label: "Skip for now", iconAsset: "assets/icons/ui_chevron_right.svg", enabled: true, destructive: false },
            { value: "dont_show", label: "Don't show again", iconAsset: "assets/icons/ui_eye.svg", enabled: true, destructive: false },
            { value: "finished", label: "I finished this already", iconAsset: "assets/icons/ui_check.svg", enabled: true, destructive: false }
        ]
        onSelected: (value) => skip.choose(value)
    }
}
