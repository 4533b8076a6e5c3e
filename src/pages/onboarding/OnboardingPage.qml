import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// "/onboarding": the step-based onboarding. The progress header, one step card at a time (the
// introduction with its platform choice), and the options "Skip for now" and "Don't show again".
// Its provider loads, polls while a step runs and moves on to the summary once the server is done.
Rectangle {
    id: page
    objectName: "onboardingPage"
    property var route
    readonly property alias provider: onboarding
    color: AppTheme.bg

    OnboardingProvider { id: onboarding }
    Component.onCompleted: onboarding.start()
    Component.onDestruction: onboarding.dispose()

    Component {
        id: optionsAction
        ShellIconButton {
            id: optionsButton
            objectName: "onboardingOptions"
            iconSize: 18
            svgAsset: "assets/icons/ui_more.svg"
            tint: AppTheme.txtSecondary
            tip: "Onboarding options"
            onClicked: { optionsMenu.anchor = optionsButton; optionsMenu.open() }
        }
    }
    ElegantPopup {
        id: optionsMenu
        objectName: "onboardingOptionsMenu"
        align: "end"
        menuWidth: 220
        items: [
            { value: "skip_now", label: "Skip for now", iconAsset: "assets/icons/ui_chevron_right.svg", enabled: true, destructive: false },
            { value: "dont_show", label: "Don't show again", iconAsset: "assets/icons/ui_eye.svg", enabled: true, destructive: false }
        ]
        onSelected: (value) => {
            if (value === "skip_now") onboarding.skipForNow()
            else if (value === "dont_show") onboarding.dontShowAgain()
        }
    }

    PageTopBar {
        id: bar
        width: parent.width
        showBack: false
        fallbackRoute: "/dashboard"
        actions: [optionsAction]
    }

    PageStates {
        id: states
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        viewModel: onboarding
        skeleton: loadingView
        content: contentView
        errorState: errorView
        onRetry: onboarding.start()
    }

    Component {
        id: loadingView
        Item {
            objectName: "onboardingLoading"
            OnboardingSkeleton { anchors.fill: parent; interactive: false }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 16
                width: loadingRow.implicitWidth + 24
                height: loadingRow.implicitHeight + 12
                radius: height / 2
                color: AppTheme.bgCard
                Row {
                    id: loadingRow
                    anchors.centerIn: parent
                    spacing: 8
                    SpinnerIndicator { width: 16; height: 16; strokeWidth: 2; color: AppTheme.accent; anchors.verticalCenter: parent.verticalCenter }
                    AppText { text: "Loading onboarding\u2026"; color: AppTheme.txtSecondary; anchors.verticalCenter: parent.verticalCenter }
                }
            }
        }
    }

    Component {
        id: errorView
        Item {
            objectName: "onboardingError"
            Column {
                anchors.centerIn: parent
                width: Math.min(420, parent.width - 48)
                spacing: 16
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 64; height: 64; radius: 32
                    color: "#1AE53E3E"
                    SvgIcon { anchors.centerIn: parent; width: 32; height: 32; source: "assets/icons/ui_alert.svg"; color: "#E53E3E" }
                }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Something went wrong"; size: 20; weight: 600; color: AppTheme.txtPrimary }
                AppText {
                    objectName: "onboardingErrorText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: onboarding.errorMessage
                    color: AppTheme.txtSecondary
                }
                PrimaryButton {
                    objectName: "onboardingTryAgain"
                    anchors.horizontalCenter: parent.horizontalCenter
                    iconSource: "assets/icons/ui_refresh.svg"
                    text: "Try Again"
                    onClicked: onboarding.start()
                }
            }
        }
    }

    // The introduction's platforms, under its input.
    Component {
        id: platformBlock
        Column {
            objectName: "platformBlock"
            spacing: 12
            AppText { text: "Which platforms should we analyze?"; weight: 500; color: AppTheme.txtPrimary }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: [{ id: "twitter", label: "Twitter / X", icon: "assets/icons/x.svg" },
                            { id: "linkedin", label: "LinkedIn", icon: "assets/icons/linkedin.svg" }]
                    AbstractButton {
                        id: platformChip
                        required property var modelData
                        readonly property bool selected: onboarding.selectedPlatforms.indexOf(modelData.id) >= 0
                        objectName: "platform_" + modelData.id
                        activeFocusOnTab: true
                        focusPolicy: Qt.TabFocus
                        leftPadding: 12; rightPadding: 12; topPadding: 8; bottomPadding: 8
                        Keys.onSpacePressed: clicked()
                        Keys.onReturnPressed: clicked()
                        Accessible.role: Accessible.CheckBox
                        Accessible.checked: selected
                        Accessible.name: modelData.label
                        onClicked: onboarding.togglePlatform(modelData.id)
                        background: Rectangle {
                            radius: 8
                            color: platformChip.selected ? "#3D4A94" : "transparent"
                            border.width: platformChip.selected ? 0 : 1
                            border.color: AppTheme.bdrMedium
                            FocusRing { control: platformChip; ringRadius: 8 }
                        }
                        contentItem: Row {
                            spacing: 6
                            SvgIcon { width: 16; height: 16; anchors.verticalCenter: parent.verticalCenter; source: platformChip.modelData.icon; color: platformChip.selected ? "white" : AppTheme.txtPrimary }
                            AppText { anchors.verticalCenter: parent.verticalCenter; text: platformChip.modelData.label; textStyle: "labelMedium"; color: platformChip.selected ? "white" : AppTheme.txtPrimary }
                            SvgIcon { visible: platformChip.selected; width: 14; height: 14; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/ui_check.svg"; color: "white" }
                        }
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                    }
                }
            }
            // Starts empty whenever it shows.
            Loader {
                width: parent.width
                active: onboarding.selectedPlatforms.indexOf("linkedin") >= 0
                visible: active
                sourceComponent: Column {
                    spacing: 6
                    ElegantTextField {
                        objectName: "linkedinUsername"
                        width: parent.width
                        hint: "LinkedIn username (e.g. johndoe)"
                        prefixText: "in"
                        Accessible.name: "LinkedIn username"
                        onEdited: (text) => onboarding.setLinkedinUsername(text)
                    }
                    AppText {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "Enter your LinkedIn username so we can analyze your profile"
                        textStyle: "labelSmall"
                        color: AppTheme.txtTertiary
                    }
                }
            }
        }
    }

    Component {
        id: contentView
        Flickable {
            id: flick
            objectName: "onboardingContent"
            contentWidth: width
            contentHeight: column.implicitHeight + 48
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            FocusFollower { flickable: flick }
            Column {
                id: column
                width: Math.min(720, flick.width - 40)
                x: (flick.width - width) / 2
                y: 24
                spacing: 24
                OnboardingProgress {
                    visible: onboarding.hasContent
                    width: parent.width
                    chips: onboarding.chips
                    progress: onboarding.progress
                    progressLabel: onboarding.progressLabel
                }
                OnboardingStepCard {
                    visible: onboarding.shownStep.id !== undefined
                    width: parent.width
                    step: onboarding.shownStep
                    isSubmitting: onboarding.busy
                    canSubmit: onboarding.shownStep.isIntroduction === true ? onboarding.canSubmitIntroduction : true
                    initialValue: onboarding.shownStep.isIntroduction === true ? onboarding.initialIntroduction : ""
                    platformSelection: onboarding.shownStep.isIntroduction === true ? platformBlock : null
                    onSubmitInput: (text) => onboarding.submitInput(onboarding.shownStep.id, text)
                    onSkip: onboarding.skip(onboarding.shownStep.id)
                    onRetry: onboarding.retry(onboarding.shownStep.id)
                }
                CleanContainer {
                    objectName: "allComplete"
                    visible: onboarding.allComplete
                    width: parent.width
                    padding: 24
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 64; height: 64; radius: 32
                        color: "#1A0F7B0F"
                        SvgIcon { anchors.centerIn: parent; width: 32; height: 32; source: "assets/icons/ui_check.svg"; color: AppTheme.successClr }
                    }
                    Item { width: 1; height: 12 }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "All steps complete!"; size: 18; weight: 600; color: AppTheme.txtPrimary }
                    Item { width: 1; height: 4 }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Taking you to your dashboard..."; color: AppTheme.txtSecondary }
                }
            }
        }
    }
}
