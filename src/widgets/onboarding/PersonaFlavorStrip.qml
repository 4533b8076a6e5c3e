import QtQuick
import App.Core
import App.Views.Settings

// The flavour strip of the persona picked on the persona pick page (the answer "role" of the
// device's onboarding state), rotating every `intervalMs`. It starts once the state is read from
// the device, so a walker opened right at start-up still rotates the persona's lines. Lines given
// by the caller take the place of the persona's.
OnboardingFlavorStrip {
    readonly property var onboardingState: AppScope.verticalOnboarding
    objectName: "personaFlavorStrip"
    roleId: lines.length > 0 || !onboardingState ? "" : onboardingState.roleId
    ready: !onboardingState || onboardingState.hydrated
}
