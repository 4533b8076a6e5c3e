import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// The walker's achievement-proposal step: the proposed outcomes, all ticked at first, under the
// "Be my Chief of Staff" switch; "Continue" commits the ticked types. With no proposals the page
// skips the step by itself; the empty view is what shows while that runs or after it failed.
Item {
    id: page
    property var route
    readonly property alias viewModel: vm
    readonly property color checkAccent: "#D97548"
    objectName: "onboardingAchievementPage"

    OnboardingAchievementViewModel { id: vm }
    Component { id: skipMenu; OnboardingSkipAction {} }

    OnboardingChromeShell {
        anchors.fill: parent
        showBack: false
        showSkip: true
        skipAction: skipMenu
        header: progressHeader

        PageStates {
            anchors.fill: parent
            viewModel: vm
            skeleton: loadingView
            errorState: errorView
            emptyState: emptyView
            content: contentView
            onRetry: vm.bootstrap()
        }
    }
    Component {
        id: progressHeader
        OnboardingProgressStrip {}
    }
    Component {
        id: loadingView
        Item {
            OnboardingSkeleton {
                x: Math.max(24, (parent.width - width) / 2)
                y: 24
                width: Math.min(1008, parent.width - 48)
                height: parent.height - 24
            }
        }
    }
    Component {
        id: errorView
        OnboardingInitErrorView {
            title: "We couldn't load the outcomes we'd pitch to you."
            message: vm.errorMessage
            onRetry: vm.bootstrap()
        }
    }
    Component {
        id: emptyView
        Item {
            objectName: "achievementEmptyView"
            Column {
                anchors.centerIn: parent
                width: Math.min(520, parent.width - 48)
                spacing: 12
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "I'll line up your outcomes as I get to know you."
                    textStyle: "titleMedium"
                    wrapMode: Text.WordWrap
                    color: AppTheme.txtPrimary
                }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Nothing to pick just yet. I'll keep learning from your accounts and the research, and surface outcomes on your dashboard as they take shape."
                    textStyle: "bodyMedium"
                    wrapMode: Text.WordWrap
                    color: AppTheme.txtSecondary
                }
                AppText {
                    objectName: "saveError"
                    width: parent.width
                    visible: vm.saveError.length > 0
                    horizontalAlignment: Text.AlignHCenter
                    text: vm.saveError
                    textStyle: "bodySmall"
                    wrapMode: Text.WordWrap
                    color: AppTheme.errorText
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 12
                    PrimaryButton {
                        objectName: "emptyContinueButton"
                        text: vm.saving ? "Saving\u2026" : "Continue"
                        enabled: !vm.saving
                        onClicked: vm.skip()
                    }
                    TextActionButton {
                        objectName: "tryAgainButton"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Try again"
                        enabled: !vm.saving
                        onClicked: vm.bootstrap()
                    }
                }
            }
        }
    }
    Component {
        id: contentView
        Flickable {
            id: flick
            objectName: "achievementScroller"
            contentWidth: width
            contentHeight: body.implicitHeight + 64
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            FocusFollower { flickable: flick }
            Column {
                id: body
                x: (flick.width - width) / 2
                y: 32
                width: Math.min(1008, flick.width - 48)
                spacing: 8
                OnboardingHeroHeader {
                    width: parent.width
                    title: "Pick what you want me to work on for you"
                    subtitle: "Tick what you want off your plate. If it's all of it, tap \"Be my Chief of Staff\" up top."
                }
                AppText {
                    objectName: "achievementIntro"
                    width: parent.width
                    visible: vm.intro.length > 0
                    topPadding: 8
                    text: vm.intro
                    textStyle: "bodyMedium"
                    wrapMode: Text.WordWrap
                    color: AppTheme.txtPrimary
                }
                Item { width: 1; height: 8 }
                TickCard {
                    objectName: "bmeaRow"
                    width: parent.width
                    ticked: vm.allPicked
                    title: "Be my Chief of Staff"
                    line: vm.bmeaLine
                    onFlip: vm.toggleBmea(!vm.allPicked)
                }
                Repeater {
                    model: vm.proposals
                    delegate: TickCard {
                        required property var modelData
                        required property int index
                        objectName: "proposalRow-" + index
                        width: body.width
                        boxTitle: modelData.title
                        note: modelData.rationale
                        dotColor: modelData.dot
                        checked: modelData.ticked
                        onFlip: vm.toggleProposal(index, !modelData.ticked)
                    }
                }
                AppText {
                    objectName: "saveError"
                    width: parent.width
                    visible: vm.saveError.length > 0
                    topPadding: 4
                    text: vm.saveError
                    textStyle: "bodySmall"
                    wrapMode: Text.WordWrap
                    color: AppTheme.errorText
                }
                Column {
                    objectName: "continueFooter"
                    width: parent.width
                    spacing: 8
                    topPadding: 8
                    AppText {
                        objectName: "continueHint"
                        anchors.right: parent.right
                        visible: !vm.canContinue && !vm.saving
                        text: "Pick at least one to continue."
                        textStyle: "bodySmall"
                        color: AppTheme.txtSecondary
                    }
                    PrimaryButton {
                        objectName: "continueButton"
                        anchors.right: parent.right
                        text: vm.saving ? "Saving\u2026" : "Continue"
                        enabled: vm.canContinue
                        onClicked: vm.continueStep()
                    }
                }
            }
        }
    }

    // A card that is one tap target with its check box: the switch row (title and line) or a
    // proposal (title, confidence dot, rationale in a tinted box).
    component TickCard: ElegantCard {
        id: card
        property bool ticked: checked
        property bool checked: false
        property string title
        property string boxTitle: title
        property string line
        property string note
        property string dotColor
        signal flip()
        tappable: true
        onTapped: card.flip()
        activeFocusOnTab: true
        Accessible.role: Accessible.CheckBox
        Accessible.name: boxTitle
        Accessible.checked: ticked
        Keys.onSpacePressed: card.flip()
        // Drawn over the card, not in its column of content, which would lay the ring out as a row
        // of its own around the padded content.
        FocusRing { parent: card; control: card; ringRadius: 6 }
        Item {
            width: parent.width
            height: Math.max(box.height, texts.implicitHeight)
            Rectangle {
                id: box
                objectName: "checkbox"
                readonly property bool checked: card.ticked
                width: 20
                height: 20
                y: 1
                radius: 4
                color: checked ? page.checkAccent : "transparent"
                border.width: checked ? 0 : 1.5
                border.color: AppTheme.bdrStrong
                SvgIcon { anchors.centerIn: parent; visible: box.checked; color: "white"; width: 13; height: 13; source: "assets/icons/ui_check.svg" }
            }
            Column {
                id: texts
                x: box.width + 12
                width: parent.width - x
                spacing: 6
                Row {
                    width: parent.width
                    spacing: 8
                    AppText {
                        objectName: "tickTitle"
                        width: Math.min(implicitWidth, parent.width - (dot.visible ? 16 : 0))
                        text: card.boxTitle
                        textStyle: "titleSmall"
                        weight: 600
                        wrapMode: Text.WordWrap
                        color: AppTheme.txtPrimary
                    }
                    Rectangle {
                        id: dot
                        objectName: "confidenceDot"
                        visible: card.dotColor.length > 0
                        anchors.verticalCenter: parent.verticalCenter
                        width: 8
                        height: 8
                        radius: 4
                        color: card.dotColor === "green" ? "#0F7B0F" : "#CA5D00"
                    }
                }
                AppText {
                    objectName: "tickLine"
                    width: parent.width
                    visible: card.line.length > 0
                    text: card.line
                    textStyle: "bodySmall"
                    wrapMode: Text.WordWrap
                    color: AppTheme.txtSecondary
                }
                Rectangle {
                    objectName: "rationaleBox"
                    visible: card.note.length > 0
                    width: parent.width
                    height: noteText.implicitHeight + 16
                    radius: 6
                    color: AppTheme.withAlpha(page.checkAccent, AppTheme.isDark ? 0.16 : 0.08)
                    AppText {
                        id: noteText
                        x: 10
                        y: 8
                        width: parent.width - 20
                        text: card.note
                        textStyle: "bodySmall"
                        wrapMode: Text.WordWrap
                        color: AppTheme.txtPrimary
                    }
                }
            }
        }
    }
}
